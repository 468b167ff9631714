/*
 * Builds the hero head template and fills a head from the player state. SetDetail comes first: it
 * stores the key and the table row that the other methods work from, and sets the level and the
 * quality art. ShowStarAndSlider then draws stars, bar and soul level from the saved progress, and
 * is called again whenever that progress changes. A tap ends in DownPointer, which either fills
 * the hub's left detail or selects the hero and opens the set-up screen.
 */
#include "heroes/UI_ChHead.h"

#include "data/HeroStar.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_ChHeadPoint.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// Guards each use of the hero table here; a key of -1 or one equal to the row count is refused.
bool KnownRow(const SaveManager* s, int key) {
  return s && s->dataTankM && s->dataTankM->Table && key >= 0 && key < s->dataTankM->Count();
}

// Takes the first text found below the object. The builder places the captions as children, so the
// head needs no separate field for them.
engine::Text* TextOf(engine::GameObject* go) {
  return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// The head: a button over the card, the frames, level, rarity name, star row and
// bar, the soul badge and marker, the lock cover and the new-hero badge.
engine::GameObject* BuildHead(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({180, 220});
  go->AddComponent<UI_ChHeadPoint>();
  auto* head = go->AddComponent<UI_ChHead>();
  engine::Transform* t = go->transform();
  head->im_qualityBigBG = Child("im_qualityBigBG", t)->AddComponent<engine::Image>();
  // The card image and the button sit on the root object, where Start looks for the button.
  head->im_head = go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  head->im_qualityFront = Child("im_qualityFront", t)->AddComponent<engine::Image>();
  head->im_levelMark = Child("im_levelMark", t)->AddComponent<engine::Image>();
  head->tx_level = Child("tx_level", t)->AddComponent<engine::Text>();
  head->tx_qualityName = Child("tx_qualityName", t)->AddComponent<engine::Text>();
  // The team mark, soul badge, soul marker and new-hero badge are created hidden and switched on
  // when needed.
  head->im_inTeam = Child("im_inTeam", t, false);
  head->starParent = Child("starParent", t)->transform();
  auto* slider = Child("slider_star", t);
  head->slider_star = slider->AddComponent<engine::Slider>();
  Child("tx_star", slider->transform())->AddComponent<engine::Text>();
  head->soulLevel = Child("soulLevel", t, false);
  Child("tx_soulLevel", head->soulLevel->transform())->AddComponent<engine::Text>();
  head->obj_markSoul = Child("obj_markSoul", t, false);
  // The lock cover is created visible, so a new head looks locked until ToOpen is called.
  head->im_lock = Child("im_lock", t);
  Child("tx_lock", head->im_lock->transform())->AddComponent<engine::Text>()->SetText(LG::St("L_chbag_locked"));
  head->redPoint = Child("redPoint", t, false);
  Child("tx_new", head->redPoint->transform())->AddComponent<engine::Text>()->SetText(LG::St("L_chbag_new"));
  return go;
}

// Initialising this constant registers the builder, which lets UI_ChBag::SetHeadDetail make the
// template by name.
const bool kRegistered = engine::Templates::Register(UI_ChHead::kHeadBuilder, BuildHead);

}  // namespace

void UI_ChHead::Start() {
  // Prevents a second listener, which would run DownPointer twice for one tap.
  if (b_btnSetOver) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<UI_ChHead> self(this);
    button->onClick.AddListener([self] {
      if (self) self->DownPointer();
    });
  }
  b_btnSetOver = true;
  ShowStarAndSlider();
}

void UI_ChHead::SetDetail(int key) {
  SaveManager* s = SaveManager::me;
  // An unknown key leaves the head showing what it showed before.
  if (!KnownRow(s, key)) return;
  // The key and the row are stored first, because the ids below are computed from the row and
  // SetQualityAndHead picks the card by chKey.
  chKey = key;
  dataTank = (*s->dataTankM)[key];
  _level = s->Get_ChKey_Level(key);
  if (tx_level) tx_level->SetText(std::to_string(_level));
  _idMettle = UI_TeamEdit::GetMettleID(dataTank);
  _idJob = UI_TeamEdit::GetJobID(dataTank);
  SetQualityAndHead(s->GetTankQuality(key));
}

void UI_ChHead::ToOpen() {
  if (im_lock) im_lock->SetActive(false);
  if (im_levelMark) im_levelMark->gameObject()->SetActive(true);
}

void UI_ChHead::ToLock() {
  if (im_lock) im_lock->SetActive(true);
  if (im_levelMark) im_levelMark->gameObject()->SetActive(false);
}

void UI_ChHead::SetQualityAndHead(int quality) {
  if (im_qualityBigBG) im_qualityBigBG->sprite = UIManager::GetRoleQuality_A_Sprite(quality);
  if (im_qualityFront) im_qualityFront->sprite = UIManager::GetRoleQuality_C_Sprite(quality);
  // The level mark is asked for one step above the hero quality: quality 2 uses mark 3.
  if (im_levelMark) im_levelMark->sprite = UIManager::GetTalentQualitySmallMak(quality + 1);
  if (im_head && chKey >= 0) im_head->sprite = UIManager::GetRoleSpriteCard_ChKey(chKey);
  if (tx_qualityName) {
    // Qualities 0 to 4 have a name each; any other value, such as -1 or 7, uses "L_name_q5".
    tx_qualityName->SetText(LG::St("L_name_q" + std::to_string(quality >= 0 && quality <= 4 ? quality : 5)));
    tx_qualityName->color = UIManager::GetQualityTextColor32(quality);
  }
}

// The bar has three cases, tested in order: souls full shows "Max", stars full shows progress in
// souls, and otherwise it shows chips towards the next star.
void UI_ChHead::ShowStarAndSlider() {
  SaveManager* s = SaveManager::me;
  if (!KnownRow(s, chKey)) return;
  const int chips = s->Get_ChKey_StarChips(chKey);
  const int quality = s->Get_ChKey_Quality(chKey);
  if (UIManager::uiManager && starParent) UIManager::uiManager->ShowRoleStar(chips, quality, starParent.get());
  engine::Text* text = slider_star ? TextOf(slider_star->gameObject()) : nullptr;
  auto show = [&](const std::string& caption, float value) {
    if (text) text->SetText(caption);
    if (slider_star) slider_star->SetValue(value);
  };
  if (s->B_FullSoul(chKey)) {
    show("Max", 1);
  } else if (HeroStar::NextStarUpNeed(chips, quality) == HeroStar::kStarSurplus) {
    const int owned = s->RemainSoul(chKey), need = s->SoulSublimeNeed(chKey);
    // The cast keeps the division from being done in whole numbers: 3 of 12 gives "3/12" and a bar
    // at 0.25, where integer division would give 0.
    show(std::to_string(owned) + "/" + std::to_string(need), static_cast<float>(owned) / need);
    if (obj_markSoul && !obj_markSoul->activeSelf()) obj_markSoul->SetActive(true);
  } else {
    const int remain = HeroStar::RemainChChip(chips, quality), need = HeroStar::NextStarUpNeed(chips, quality);
    show(std::to_string(remain) + "/" + std::to_string(need), static_cast<float>(remain) / need);
  }
  ShowSoulLevel();
}

void UI_ChHead::ShowSoulLevel() {
  if (!soulLevel) return;
  const int* level = SaveManager::me ? SaveManager::me->dic_ChKey_SoulLevel.Find(chKey) : nullptr;
  // The presence of an entry decides whether the badge shows, not its value, so a stored level of
  // 0 is shown as "0".
  soulLevel->SetActive(level != nullptr);
  if (!level) return;
  if (engine::Text* text = TextOf(soulLevel.get())) text->SetText(std::to_string(*level));
}

// A locked head ignores the tap entirely. On an open one, the tap also clears the new-hero badge,
// in both of the cases below.
void UI_ChHead::DownPointer() {
  if (Locked()) return;
  if (redPoint) redPoint->SetActive(false);
  UI_TeamEdit* hub = UI_TeamEdit::me;
  // While heroes are being chosen, the tap only fills the left detail and returns, so the
  // selection is unchanged and the set-up screen stays closed.
  if (UI_TeamEdit::ChChoiceIsOpen()) {
    if (Ac_SetLeftDetail)
      Ac_SetLeftDetail(chKey);
    else
      hub->SetLeftDetail_NoUIShow(chKey);
    return;
  }
  if (Ac_SelectHead) Ac_SelectHead(*this);
  // The selection is written before BtnOpenSet, so the hub already names this hero when the set-up
  // screen opens.
  if (hub) hub->selectChKey = chKey;
  if (UI_RoleSet::me) UI_RoleSet::me->BtnOpenSet();
}
