/*
 * Builds and arranges the cells for the player's weapons. A weapon key is resolved to a table row
 * and a quality, and DressCell fills a cell from these and the weapon's saved record. Start and
 * ResyncCells create hidden cells from list_BagHaveWeapons, CallMe shows and orders them for a
 * hero's weapon types, and CloseMe hides them again. A server grant writes the record and the
 * owned list first and then adds its cell, so the saved data stays the source the cells can be
 * rebuilt from.
 */
#include "heroes/UI_WeaponBag.h"

#include <algorithm>
#include <cmath>

#include "backend/PlayFabManager.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kOpenSound = 7;

// Cells queued for destruction are still children of the grid for a while, so they are filtered
// out here.
std::vector<UI_WeaponHead*> Cells(engine::Transform* grid) {
  std::vector<UI_WeaponHead*> out;
  if (!grid) return out;
  for (engine::Transform* t : grid->children())
    if (auto* cell = t->gameObject()->GetComponent<UI_WeaponHead>(); cell && !t->gameObject()->destroyQueued())
      out.push_back(cell);
  return out;
}
}  // namespace

std::optional<std::pair<int, int>> UI_WeaponBag::KeyRowQuality(const std::string& weaKey) {
  const auto fields = UIManager::StringToIntList(weaKey);
  // The first two numbers are row and quality: "5|2" gives row 5, quality 2. A negative row falls
  // through to the saved record.
  if (fields && fields->size() >= 2 && (*fields)[0] >= 0) return std::make_pair((*fields)[0], (*fields)[1]);
  const auto* att = SaveManager::me ? SaveManager::me->dic_WeaKey_Att.Find(weaKey) : nullptr;
  const float* line = att ? att->Find("weaLine") : nullptr;
  // The record stores floats, so the value must be a whole number within range before the cast:
  // 12.0 gives row 12, while 12.5 and 40000 are refused.
  if (line && *line >= 0 && *line <= 32767 && *line == std::trunc(*line)) return std::make_pair(static_cast<int>(*line), 0);
  engine::Debug::LogError("武器Key无法读取，已跳过: " + weaKey);
  return std::nullopt;
}

// The result is in the form CallMe parses. Without a usable weapon row for the hero, each type is
// listed once in table order: rows of types 2, 1, 2 give "2|1". An empty table gives an empty
// string.
std::string UI_WeaponBag::HeroWeaponTypes(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return std::string();
  const auto hero = UI_TeamEdit::HeroRow(chKey);
  const int count = s->dataWeaponM && s->dataWeaponM->Table && s->dataWeaponM->Table->Rows ? s->dataWeaponM->Count() : 0;
  if (hero && hero->weaponLine >= 0 && hero->weaponLine < count)
    return std::to_string((*s->dataWeaponM)[hero->weaponLine].typeID);
  std::vector<int> types;
  for (int i = 0; i < count; ++i)
    if (const int t = (*s->dataWeaponM)[i].typeID; std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  std::string out;
  for (int t : types) out += (out.empty() ? "" : "|") + std::to_string(t);
  return out;
}

void UI_WeaponBag::ShowHeroWeapon(UI_WeaponHead* cell, int chKey) {
  if (!cell) return;
  const std::string* key = SaveManager::me ? SaveManager::me->dic_chKey_WeaKey.Find(chKey) : nullptr;
  const bool shown = key && DressCell(cell, *key);
  // DressCell marks the cell as a bag cell, so this status has to be set after it; otherwise
  // ResyncCells would count the hero's cell among the bag's.
  if (shown) cell->status = UI_WeaponHead::kInTeam;
  cell->gameObject()->SetActive(shown);
}

// Matches cells to owned keys in two passes. With A and B owned and cells A, A, C, the first A is
// kept, the second A and C are destroyed, and a cell for B is created. New cells start hidden
// until CallMe shows them.
void UI_WeaponBag::ResyncCells() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const auto& owned = s->list_BagHaveWeapons;
  std::vector<std::string> held;
  // A bag cell may stand on the item bag's weapon page, or be on its way back.
  std::vector<UI_WeaponHead*> cells;
  // The search starts at the root, not at bagGrid, and includes inactive objects, since cells are
  // hidden while the bag is closed. The status test leaves out cells that show a hero's weapon.
  for (UI_WeaponHead* cell : transform()->root()->gameObject()->GetComponentsInChildren<UI_WeaponHead>(true))
    if (!cell->gameObject()->destroyQueued() && (cell->status == UI_WeaponHead::kInBag || cell->status == UI_WeaponHead::kInAllBag))
      cells.push_back(cell);
  for (UI_WeaponHead* cell : cells) {
    const bool kept = std::find(owned.begin(), owned.end(), cell->weaKey) != owned.end() &&
                      std::find(held.begin(), held.end(), cell->weaKey) == held.end();
    if (kept) held.push_back(cell->weaKey);
    else engine::Object::Destroy(cell->gameObject());
  }
  for (const std::string& key : owned)
    if (key.find("un") == std::string::npos && std::find(held.begin(), held.end(), key) == held.end())
      if (UI_WeaponHead* cell = CreatHeadAndDetail(key, false)) cell->gameObject()->SetActive(false);
}

// Returns a pointer into the table itself, not a copy, so it must not be kept beyond a change of
// the table's rows. The range check comes before the cast, as a negative line would turn into a
// huge index.
const WeaponDataClass* UI_WeaponBag::WeaponRow(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataWeaponM || !s->dataWeaponM->Table || !s->dataWeaponM->Table->Rows || line < 0 ||
      line >= s->dataWeaponM->Count()) {
    engine::Debug::LogError("武器表没有这一行: " + std::to_string(line));
    return nullptr;
  }
  return &(*s->dataWeaponM->Table->Rows)[static_cast<std::size_t>(line)];
}

void UI_WeaponBag::Start() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  for (const std::string& key : s->list_BagHaveWeapons) {
    if (key.find("un") != std::string::npos) continue;
    if (UI_WeaponHead* cell = CreatHeadAndDetail(key, false)) cell->gameObject()->SetActive(false);
  }
}

UI_WeaponHead* UI_WeaponBag::CreatHeadAndDetail(const std::string& weaKey, bool redPont) {
  const auto rq = KeyRowQuality(weaKey);
  // The key is checked before the template is instantiated, so an unreadable key leaves no blank
  // cell in the grid.
  if (!rq || !WeaponRow(rq->first) || !bagGrid) return nullptr;
  engine::GameObject* go = engine::Templates::Instantiate(uI_WeaponHead, bagGrid.get());
  auto* cell = go ? go->GetComponent<UI_WeaponHead>() : nullptr;
  if (!cell || !DressCell(cell, weaKey)) return nullptr;
  RefreshScroll();
  if (redPont) cell->OpenRedPoint();
  return cell;
}

// Returns before touching the cell when no row is found. WeaponRow gives null without a
// SaveManager, so past that check s can be used without a test of its own.
bool UI_WeaponBag::DressCell(UI_WeaponHead* cell, const std::string& weaKey) {
  const auto rq = KeyRowQuality(weaKey);
  const WeaponDataClass* rowOf = rq ? WeaponRow(rq->first) : nullptr;
  if (!rowOf) return false;
  SaveManager* s = SaveManager::me;
  const WeaponDataClass& row = *rowOf;
  const int quality = rq->second;
  const auto* att = s->dic_WeaKey_Att.Find(weaKey);
  const float* level = att ? att->Find("level") : nullptr;
  // Rounded, not cut off, so a float such as 2.9999 reads as level 3; a weapon with no saved level
  // shows 0.
  cell->_level = level ? static_cast<int>(std::lround(*level)) : 0;
  if (cell->tx_cost) cell->tx_cost->SetText(std::to_string(row.cost));
  if (cell->weaponIcon) cell->weaponIcon->sprite = UIManager::GetWeaponSprite(row.headCath);
  if (cell->qualityBG) cell->qualityBG->sprite = UIManager::GetQualityBgFrID(quality);
  cell->_qualityID = quality;
  cell->status = UI_WeaponHead::kInBag;
  cell->weaKey = weaKey;
  cell->_typeID = row.typeID;
  if (cell->tx_level) cell->tx_level->SetText(std::to_string(cell->_level));
  if (cell->tx_title) {
    cell->tx_title->SetText(LG::St(row.name));
    if (UIManager::uiManager) cell->tx_title->color = UIManager::uiManager->QualityColor(quality);
  }
  cell->ResetShowJingLianLevelImage();
  cell->SetDeviceSlot();
  cell->ResetLockStatus();
  return true;
}

void UI_WeaponBag::RefreshScroll() {
  if (!bagGrid) return;
  if (auto* scroll = bagGrid->gameObject()->GetComponent<ScrollManager>()) scroll->SetThisScoll();
}

void UI_WeaponBag::CallMe(const std::string& tankWeaTypeID) {
  // A second call while the routine is running is dropped, so two runs cannot move the same cells.
  if (co_callMe.running()) return;
  co_callMe = StartCoroutine(CallMeRoutine(tankWeaTypeID));
}

// The type list is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could outlive the caller's string.
engine::Routine UI_WeaponBag::CallMeRoutine(std::string tankWeaTypeID) {
  const auto allowed = UIManager::StringToIntList(tankWeaTypeID).value_or(std::vector<int>{});
  std::vector<UI_WeaponHead*> cells = Cells(bagGrid.get());
  for (UI_WeaponHead* cell : cells) {
    // Cells are moved out of bagGrid and put back one by one below, so the order of return becomes
    // their order in the grid.
    if (saveGrid) cell->transform()->SetParent(saveGrid.get(), false);
    cell->gameObject()->SetActive(true);
  }
  std::vector<UI_WeaponHead*> open, closed;
  for (UI_WeaponHead* cell : cells) {
    const bool fits = std::find(allowed.begin(), allowed.end(), cell->_typeID) != allowed.end();
    if (fits) {
      open.push_back(cell);
      cell->ToOpen();
    } else {
      closed.push_back(cell);
      cell->ToLock();
    }
  }
  // Highest quality first; equal qualities keep the bag's order.
  std::stable_sort(open.begin(), open.end(),
                   [](const UI_WeaponHead* a, const UI_WeaponHead* b) { return a->_qualityID > b->_qualityID; });
  // Fitting cells return first and locked ones after them: fitting qualities 2, 4, 2 are laid out
  // as 4, 2, 2, followed by the locked cells.
  for (UI_WeaponHead* cell : open) cell->transform()->SetParent(bagGrid.get(), false);
  for (UI_WeaponHead* cell : closed) cell->transform()->SetParent(bagGrid.get(), false);
  RefreshScroll();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  // Locked cells count as well, so the get-way button appears when the bag has no cells, not when
  // none of them fits the hero.
  bool shown = !cells.empty();
  for (UI_WeaponHead* cell : Cells(bagGrid.get())) shown = shown || cell->gameObject()->activeSelf();
  CheckHaveWeapon(shown);
  co_callMe = {};
  co_return;
}

// Stops a pending opening first, so it cannot show the cells again after they are hidden here.
void UI_WeaponBag::CloseMe() {
  if (co_callMe.running()) StopCoroutine(co_callMe);
  co_callMe = {};
  for (UI_WeaponHead* cell : Cells(bagGrid.get()))
    if (cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
}

void UI_WeaponBag::CheckHaveWeapon(bool b_have) {
  if (btn_notHaveToGetWay) btn_notHaveToGetWay->SetActive(!b_have);
}

void UI_WeaponBag::CreatLocalWeapon(const platform::backend::Json& weaData, const std::string& weaKey) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // A new key has no saved record to fall back on yet, so it must carry row and quality itself;
  // otherwise nothing is stored.
  const auto rq = KeyRowQuality(weaKey);
  if (!rq) return;
  if (s->dic_WeaKey_Att.contains(weaKey)) {
    // A repeated grant of a weapon already owned is the same weapon.
    engine::Debug::LogWarning("武器已存在，不再添加: " + weaKey);
    return;
  }
  // The record must exist before the cell is made, because DressCell reads the level from it.
  s->dic_WeaKey_Att[weaKey] = PlayFabManager::GetDataToSetWeaAtt(weaData);
  auto& owned = s->list_BagHaveWeapons;
  if (std::find(owned.begin(), owned.end(), weaKey) == owned.end()) owned.push_back(weaKey);
  // With no bag present the weapon is still recorded, and Start makes its cell from the owned list
  // later.
  if (me) me->CreatHeadAndDetail(weaKey, true);
  const WeaponDataClass* row = WeaponRow(rq->first);
  if (UIManager* hub = UIManager::uiManager; hub && row) {
    const std::string name = LG::St(row->name);
    hub->CallPrompt(UIManager::ReplaceF1(LG::St("L_huodedweais"), "<color=#" + UIManager::QualityColorString(rq->second) +
                                                                       ">[" + name + "]</color>"),
                    1);
  }
}
