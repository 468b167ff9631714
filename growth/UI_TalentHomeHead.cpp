#include "growth/UI_TalentHomeHead.h"

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_TalentHome.h"
#include "state/SaveManager.h"

namespace {
constexpr int kGold = 1;
constexpr int kTalentExp = 7;

int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The cell: a button over the icon, the level text, the lock and level-up marks.
engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({160, 200});
  auto* cell = go->AddComponent<UI_TalentHomeHead>();
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  engine::Ref<UI_TalentHomeHead> self(cell);
  button->onClick.AddListener([self] {
    if (self) self->DownPointer();
  });
  cell->tx_level = Child("tx_level", go->transform())->AddComponent<engine::Text>();
  cell->im_lock = Child("im_lock", go->transform());
  cell->im_levelUpMark = Child("im_levelUpMark", go->transform(), false);
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_TalentHomeHead::kCellBuilder, BuildCell);
}  // namespace

void UI_TalentHomeHead::ResetExpShow() {
  const int* level = SaveManager::me ? SaveManager::me->dic_TalentLine_Level.Find(_talentLine) : nullptr;
  _nowLevel = level ? *level : 1;
  if (tx_level) tx_level->SetText(std::to_string(_nowLevel));
  b_canUp = level && _nowLevel < kTalentMaxLevel && Held(kGold) >= TalentLevelUpNeedGold(_nowLevel + 1, _quality) &&
            Held(kTalentExp) >= TalentLevelUpNeedExp(_nowLevel + 1, _quality);
  CanLevelUpCheck(b_canUp);
}

void UI_TalentHomeHead::CanLevelUpCheck(bool canUp) {
  if (im_levelUpMark) im_levelUpMark->SetActive(canUp && _nowLevel < kTalentMaxLevel);
}

void UI_TalentHomeHead::CheckLockAndShow() {
  if (im_lock) im_lock->SetActive(!(UI_TalentHome::me && UI_TalentHome::me->B_HaveThisTalent(_talentLine)));
}

void UI_TalentHomeHead::DownPointer() {
  if (im_lock && im_lock->activeSelf()) return;
  if (UI_TalentHome::me) UI_TalentHome::me->ResetLeft(_talentLine, this);
}
