#include "heroes/UI_WeaponBag.h"

#include <algorithm>

#include "state/SaveManager.h"

void UI_WeaponBag::CreatLocalWeapon(const platform::backend::Json&, const std::string& weaKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  auto& owned = s->list_BagHaveWeapons;
  if (std::find(owned.begin(), owned.end(), weaKey) == owned.end()) owned.push_back(weaKey);
}
