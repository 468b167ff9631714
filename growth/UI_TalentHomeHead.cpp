/*
 * Builds one cell of the talent list and keeps its marks in step with the save. The builder
 * registered under kCellBuilder creates the object tree and wires the button, and the refresh
 * methods then work from _talentLine and _quality, so both must be set first. ResetExpShow decides
 * whether the next level can be paid for, and CheckLockAndShow sets the lock mark that DownPointer
 * later reads. A click passes the cell to UI_TalentHome::me and then pulls the screen's one
 * selection light onto it.
 */
#include "growth/UI_TalentHomeHead.h"

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_TalentHome.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kGold = 1;
constexpr int kTalentExp = 7;

// An item absent from the save counts as 0, as does everything before SaveManager exists.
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
  // The click handler captures a Ref and tests it before the call instead of relying on the raw
  // pointer.
  engine::Ref<UI_TalentHomeHead> self(cell);
  button->onClick.AddListener([self] {
    if (self) self->DownPointer();
  });
  engine::Transform* t = go->transform();
  cell->im_icon = Child("im_icon", t)->AddComponent<engine::Image>();
  cell->im_qualityBigBG = Child("im_qualityBigBG", t)->AddComponent<engine::Image>();
  cell->im_qualitySmallMark = Child("im_qualitySmallMark", t)->AddComponent<engine::Image>();
  cell->im_quality = Child("im_quality", t)->AddComponent<engine::Image>();
  cell->tx_level = Child("tx_level", t)->AddComponent<engine::Text>();
  cell->tx_levelName = Child("tx_levelName", t)->AddComponent<engine::Text>();
  cell->im_lock = Child("im_lock", t);
  // Created inactive, so no level-up mark shows until CanLevelUpCheck turns it on.
  cell->im_levelUpMark = Child("im_levelUpMark", t, false);
  auto* stars = Child("im_star", t);
  // Four images cover five stars, because image i shows when i < star - 1: star 1 lights none,
  // star 5 lights all four.
  for (int i = 0; i < 4; ++i)
    cell->im_star.emplace_back(Child("star" + std::to_string(i), stars->transform())->AddComponent<engine::Image>());
  auto* slider = Child("slider_star", t);
  cell->slider_star = slider->AddComponent<engine::Slider>();
  Child("Fill", slider->transform())->AddComponent<engine::Image>();
  Child("tx_chip", slider->transform())->AddComponent<engine::Text>();
  cell->lightPoint = Child("lightPoint", t);
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_TalentHomeHead::kCellBuilder, BuildCell);
}  // namespace

// The sprite lookups take _quality as it is, but the text colour is looked up with _quality - 1,
// so quality 3 asks for colour 2.
void UI_TalentHomeHead::ShowLook(const TalentDataClass& row) {
  if (im_icon) im_icon->sprite = engine::Sprite{row.icon.name};
  if (im_quality) im_quality->sprite = UIManager::GetTalentQualityBG(_quality);
  if (im_qualityBigBG) im_qualityBigBG->sprite = UIManager::GetTalentQualityBigBG(_quality);
  if (im_qualitySmallMark) im_qualitySmallMark->sprite = UIManager::GetTalentQualitySmallMak(_quality);
  if (tx_levelName) tx_levelName->color = engine::Color(UIManager::GetQualityTextColor32(_quality - 1));
}

// The -1 asks for the owned star rather than a preview of assigned copies.
void UI_TalentHomeHead::ResetStarAndSliderShow() {
  if (!UI_TalentHome::me) return;
  UI_TalentHome::me->ResetStarShow(im_star, _talentLine, -1);
  UI_TalentHome::me->ResetStarSlider(slider_star.get(), _talentLine, -1);
}

void UI_TalentHomeHead::SetSelectLight() {
  UI_TalentHome* home = UI_TalentHome::me;
  if (!home || !home->selectLight || !lightPoint) return;
  engine::GameObject* light = home->selectLight.get();
  light->SetActive(true);
  // The light still carries values from the cell it was on before, so position, scale and size are
  // set again after the move.
  light->transform()->SetParent(lightPoint->transform(), false);
  light->transform()->localPosition = engine::Vector3::zero();
  light->transform()->localScale = engine::Vector3::one();
  auto* from = dynamic_cast<engine::RectTransform*>(lightPoint->transform());
  auto* to = dynamic_cast<engine::RectTransform*>(light->transform());
  if (from && to) to->SetSizeDelta(from->sizeDelta());
}

void UI_TalentHomeHead::ResetExpShow() {
  const int* level = SaveManager::me ? SaveManager::me->dic_TalentLine_Level.Find(_talentLine) : nullptr;
  _nowLevel = level ? *level : 1;
  if (tx_level) tx_level->SetText(std::to_string(_nowLevel));
  // A null level means the book is not owned. The level test comes before the costs, so they are
  // never asked for a level above the maximum.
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

// The lock is read from the mark's active state, not from the save, so CheckLockAndShow must have
// run for the current book.
void UI_TalentHomeHead::DownPointer() {
  if (im_lock && im_lock->activeSelf()) return;
  if (UI_TalentHome::me) UI_TalentHome::me->ResetLeft(_talentLine, this);
  SetSelectLight();
}
