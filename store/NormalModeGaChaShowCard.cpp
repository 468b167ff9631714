/*
 * Plays the reveal of drawn heroes: the waiting box, the opening card, the pick among three boxes,
 * the card-by-card run of a larger draw and its summary. NormalModeGaChaRole calls Show_Idle when
 * a draw starts and one of the Show_Card methods once list_TreeChKeys is filled. Cards are filled
 * from the save as it stands before the hero is handed over, with the drawn copy counted as one
 * extra chip. The select buttons then call back to NormalModeGaChaRole, which does the hand-over.
 * Star-ups noted on the way are shown later on the units in battle.
 */
#include "store/NormalModeGaChaShowCard.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "data/ListText.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "lobby/LobbyGuidePoint.h"
#include "state/SaveManager.h"
#include "store/AnimatorContrl.h"
#include "store/NormalModeGaChaChoice.h"
#include "store/NormalModeGaChaRole.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr float kHighQualityOpen = 1.0f, kOpen = 0.15f, kNewBoxDelay = 1.0f, kNextCardWait = 0.5f,
                kSummarySlotWait = 0.05f, kGuideHideSeconds = 4.0f, kStarMarkDelay = 0.5f, kStarMarkLife = 10.0f;

// Accepts a null parent, so lookups can be chained without a check at each step.
engine::Transform* Find(engine::Transform* parent, const std::string& name) {
  return parent ? UIManager::GetChild(parent, name) : nullptr;
}
engine::GameObject* FindGo(engine::Transform* parent, const std::string& name) {
  engine::Transform* t = Find(parent, name);
  return t ? t->gameObject() : nullptr;
}
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetLabel(engine::Transform* t, const std::string& text) {
  if (!t) return;
  // The object's own text wins; otherwise the first one found in its children is used, as with the
  // slider and its label.
  auto* tx = t->gameObject()->GetComponent<engine::TextBase>();
  if (!tx) tx = t->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  if (tx) tx->SetText(text);
}
void Trigger(engine::GameObject* go, const std::string& name) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger(name);
}
std::optional<TankDataClass> Hero(int chKey) {
  SaveManager* s = SaveManager::me;
  // Without save data, or with a negative key, there is no row, and callers leave their displays
  // unfilled.
  if (!s || !s->dataTankM || chKey < 0) return std::nullopt;
  return (*s->dataTankM)[chKey];
}
int HeroQuality(int chKey) {
  const auto row = Hero(chKey);
  // An unknown hero gets quality 0 and therefore never counts as high quality.
  return row ? static_cast<int>(row->quality) : 0;
}
bool Owned(int chKey) {
  SaveManager* s = SaveManager::me;
  return s && std::find(s->haveChList.begin(), s->haveChList.end(), chKey) != s->haveChList.end();
}
int Chips(int chKey) { return SaveManager::me ? SaveManager::me->Get_ChKey_StarChips(chKey) : 0; }

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// A hero card: two quality frames around the art, name, stars, chip bar and the duplicate displays.
engine::GameObject* BuildCard(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name.empty() ? "Card" : tmpl.name, parent);
  // These three must stay the first children, in this order: SetCard fills children 0, 1 and 2 by
  // position. The parts below are found by name.
  for (const char* n : {"quality_A", "art", "quality_C"}) Child(n, go->transform())->AddComponent<engine::Image>();
  Child("tx_qualityName", go->transform())->AddComponent<engine::Text>();
  Child("stars", go->transform());
  auto* slider = Child("slider", go->transform());
  slider->AddComponent<engine::Slider>();
  Child("label", slider->transform())->AddComponent<engine::Text>();
  // Parts created inactive stay hidden until a card's state calls for them.
  Child("slider_light", go->transform(), false)->AddComponent<engine::Animator>();
  Child("full", go->transform(), false)->AddComponent<engine::Text>();
  Child("fullShowSoul", go->transform(), false)->AddComponent<engine::Text>();
  Child("im_headSoul", go->transform())->AddComponent<engine::Image>();
  Child("im_markNewRole", go->transform(), false);
  Child("StarUpMark(false)", go->transform(), false);
  return go;
}

// Runs at static initialisation, so the builder is registered under the key that CopyCardToList
// later passes to Templates::Make.
const bool kCardRegistered = engine::Templates::Register(NormalModeGaChaShowCard::kCardBuilder, BuildCard);

}  // namespace

void NormalModeGaChaShowCard::Start() {
  // The parts are looked up before the panel closes itself to wait for the first draw.
  FindParts();
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void NormalModeGaChaShowCard::FindParts() {
  // Arrays count from 0 while box numbers elsewhere run from 1 to 3. A part that is not found
  // stays null, and the code that uses it checks for that.
  engine::GameObject* boxes[] = {carBox_1.get(), carBox_2.get(), carBox_3.get()};
  for (int i = 0; i < kBoxes; ++i) {
    engine::Transform* b = boxes[i] ? boxes[i]->transform() : nullptr;
    show_[i] = FindGo(b, "Show");
    wait_[i] = FindGo(b, "Wait");
    engine::Transform* card = Find(b, "Card");
    card_[i] = card;
    engine::Transform* select = Find(b, "Btn_Select");
    btn_select_[i] = select ? select->gameObject()->GetComponent<engine::Button>() : nullptr;
    // This panel sits under the box's Show part, unlike the marks below, which belong to the card.
    starUpPanel_[i] = FindGo(show_[i] ? show_[i]->transform() : nullptr, "StarUp(false)");
    full_[i] = FindGo(card, "full");
    mark_newRole_[i] = FindGo(card, "im_markNewRole");
  }
}

void NormalModeGaChaShowCard::Sound(int index) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(index);
}

bool NormalModeGaChaShowCard::B_HighQualtiy(int chKey) { return HeroQuality(chKey) > 2; }
// Answers from the owned list at the moment of the call, so it has to be asked before the hero is
// handed over.
bool NormalModeGaChaShowCard::B_IsNewRole(int chKey) { return !Owned(chKey); }

void NormalModeGaChaShowCard::ClosePanel() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

bool NormalModeGaChaShowCard::NewRoleBoxOpen() const { return newRoleBox && newRoleBox->activeSelf(); }

void NormalModeGaChaShowCard::ClearOther() {
  for (int i = 0; i < kBoxes; ++i) {
    Show(full_[i].get(), false);
    Show(starUpPanel_[i].get(), false);
    Show(mark_newRole_[i].get(), false);
  }
}

// Puts a box back to its closed state. The select button stays hidden until ShowOneOverIE has
// opened the card, so a tap cannot confirm a card that is not shown yet.
void NormalModeGaChaShowCard::ShowWait(int box) {
  if (box < 1 || box > kBoxes) return;
  const int i = box - 1;
  ClearOther();
  Show(show_[i].get(), false);
  if (btn_select_[i]) btn_select_[i]->gameObject()->SetActive(false);
  Show(wait_[i].get(), true);
  Trigger(wait_[i].get(), "Active");
}

void NormalModeGaChaShowCard::Show_Idle(bool, bool b_tenGacha) {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  Show(carBox_2.get(), false);
  Show(carBox_3.get(), false);
  Show(carBox_1.get(), true);
  ShowWait(1);
  if (tx_cardCount) tx_cardCount->SetText("0");
  if (btn_select_[0]) {
    // The panel is reused for each draw, so old listeners are removed first; otherwise one tap
    // would run several of them. Show_Card_MoreIE replaces this listener with its own.
    btn_select_[0]->onClick.RemoveAllListeners();
    btn_select_[0]->onClick.AddListener([] {
      if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->CreatRoleAndPlaceToBattle(1, nullptr);
    });
  }
  if (tx_cardCount && tx_cardCount->transform()->parent()) {
    tx_cardCount->transform()->parent()->gameObject()->SetActive(b_tenGacha);
    // Nine cards remain behind the first one of a ten draw.
    if (b_tenGacha) tx_cardCount->SetText("9");
  }
}

void NormalModeGaChaShowCard::Show_Card(bool b_luckTime) {
  ClearOther();
  NormalModeGaChaRole* role = NormalModeGaChaRole::me;
  // NormalModeGaChaRole must have filled the key list before this is called; with no keys the box
  // stays in its waiting state.
  if (!role || role->list_TreeChKeys.empty()) return;
  if (!b_luckTime) {
    const int k = role->list_TreeChKeys.front();
    // The new-hero test is made here, before the player's tap hands the hero over.
    ShowOver(1, k, B_HighQualtiy(k), B_IsNewRole(k));
    SetCard(k, card_[0].get(), 1, true);
    return;
  }
  // The offer shows all three boxes, each picking its hero.
  Show(carBox_2.get(), true);
  Show(carBox_3.get(), true);
  for (int n = 1; n <= kBoxes && n <= static_cast<int>(role->list_TreeChKeys.size()); ++n) {
    const int k = role->list_TreeChKeys[static_cast<std::size_t>(n - 1)];
    Show(wait_[n - 1].get(), true);
    // Both flags are false for an offer, because nothing is owned until the pick: the boxes open
    // the short way and no new-hero box appears.
    ShowOver(n, k, false, false);
    SetCard(k, card_[n - 1].get(), n, true);
    if (auto& b = btn_select_[n - 1]) {
      b->onClick.RemoveAllListeners();
      // The box number is captured by value, so each button sends its own 1, 2 or 3.
      b->onClick.AddListener([n] {
        if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->Cloud_GachaSelectOne(n);
      });
    }
  }
}

void NormalModeGaChaShowCard::ShowOver(int box, int chKey, bool high, bool isNew) {
  // ShowOneOverIE uses box - 1 as an index without a check of its own, so the range is enforced
  // here.
  if (box < 1 || box > kBoxes) return;
  StartCoroutine(ShowOneOverIE(box, chKey, high, isNew));
}

engine::Routine NormalModeGaChaShowCard::NewGameGuideSet() {
  if (LobbyGuidePoint::Ac_TemporaryHideForciBtn) LobbyGuidePoint::Ac_TemporaryHideForciBtn();
  co_await engine::WaitForSeconds(kGuideHideSeconds);
  // The flag is lowered after the 4 second wait and before the guide's button returns.
  LobbyGuidePoint::b_needTemporaryHide = false;
  if (LobbyGuidePoint::Ac_TemporaryShowForciBtn) LobbyGuidePoint::Ac_TemporaryShowForciBtn();
}

// Opens one box in timed steps. A known hero of normal quality takes 0.15 seconds, a high one 1
// second, and a new hero adds 1 second more before its box appears. The select button comes last,
// so a new hero of high quality can be confirmed after 2 seconds.
engine::Routine NormalModeGaChaShowCard::ShowOneOverIE(int box, int chKey, bool high, bool isNew) {
  const int i = box - 1;
  if (LobbyGuidePoint::b_needTemporaryHide) StartCoroutine(NewGameGuideSet());
  Show(mark_newRole_[i].get(), isNew);
  // The effect is switched off first so that the next high card can switch it on again.
  Show(ef_Q4_showOver.get(), false);
  Show(show_[i].get(), true);
  if (high) {
    Sound(24);
    Trigger(wait_[i].get(), "Open_Q4");
    co_await engine::WaitForSeconds(kHighQualityOpen);
    Show(ef_Q4_showOver.get(), true);
    Sound(21);
  } else {
    Trigger(wait_[i].get(), "Open");
    co_await engine::WaitForSeconds(kOpen);
  }
  if (isNew) {
    co_await engine::WaitForSeconds(kNewBoxDelay);
    // Type -1 matches no case in ShowNewRoleBox, so a high card opens that box without its extra
    // sound or trigger; type 1 plays both.
    ShowNewRoleBox(chKey, high ? -1 : 1, false);
  }
  if (btn_select_[i]) btn_select_[i]->gameObject()->SetActive(true);
}

void NormalModeGaChaShowCard::SetCard(int chKey, engine::Transform* card, int box, bool record) {
  const auto row = Hero(chKey);
  if (!card || !row) return;
  const int q = static_cast<int>(row->quality);
  // The order matches the first three children of the card.
  const engine::Sprite sprites[] = {UIManager::GetRoleQuality_A_Sprite(q), UIManager::GetRoleCardSprite(row->headCath),
                                    UIManager::GetRoleQuality_C_Sprite(q)};
  for (int c = 0; c < 3 && c < card->childCount(); ++c)
    if (auto* im = card->GetChild(c)->gameObject()->GetComponent<engine::Image>()) im->sprite = sprites[c];
  if (engine::Transform* name = Find(card, "tx_qualityName")) {
    SetLabel(name, UIManager::QualityName(chKey));
    if (auto* tx = name->gameObject()->GetComponent<engine::TextBase>())
      tx->color = UIManager::GetQualityFrontNameColor32(q);
  }
  // Stars and chips are worked out from the save before this draw is added, so SetCard has to run
  // before the hand-over.
  SetCardStar(chKey, card, box, record);
  SetCardChipSliderAndGiveGoldOrSoul(chKey, card);
}

// Compares the star at the present chip count with the star at one more. If these are 2 and 3, the
// drawn card raises the star. A result of 999 on either side counts as no star-up, and so do
// heroes not owned.
bool NormalModeGaChaShowCard::B_StarUp(bool owned, int chips, int quality) {
  if (!owned || chips < 0) return false;
  const int cur = UIManager::GetChStar(chips, quality);
  const int next = UIManager::GetChStar(chips + 1, quality);
  return cur != 999 && next != 999 && cur < next;
}

void NormalModeGaChaShowCard::SetCardStar(int chKey, engine::Transform* card, int box, bool record) {
  const int chips = Chips(chKey);
  const int q = HeroQuality(chKey);
  // A negative chip count is treated like a hero not owned.
  const bool isNew = !Owned(chKey) || chips < 0;
  const bool starUp = B_StarUp(!isNew, chips, q);
  b_carIsNewRole = isNew;
  b_carIsStarUp = starUp;
  // The first outcome recorded for a hero stays. If one draw holds the same hero twice, the second
  // card cannot overwrite the first card's entry.
  if (record && !dic_chKey_NewOrStarUp.ContainsKey(chKey)) {
    if (isNew) dic_chKey_NewOrStarUp[chKey] = CARDISNEWROLE;
    else if (starUp) dic_chKey_NewOrStarUp[chKey] = CARDISSTARUP;
  }
  if (starUp) {
    // Each hero is listed once for CallStarUpEffectIE, however many cards it came with.
    if (std::find(starUpRoles.begin(), starUpRoles.end(), chKey) == starUpRoles.end()) starUpRoles.push_back(chKey);
    // The panel shows the star that this card reaches, hence the extra chip.
    ShowStarUpAtt(UIManager::GetChStar(chips + 1, q), chKey, box);
  }
  if (engine::Transform* stars = Find(card, "stars"); stars && UIManager::uiManager)
    UIManager::uiManager->ShowRoleStar(isNew ? 0 : chips + 1, q, stars);
}

void NormalModeGaChaShowCard::SetCardChipSliderAndGiveGoldOrSoul(int chKey, engine::Transform* card) {
  engine::Transform* sliderT = Find(card, "slider");
  if (!sliderT) return;
  auto* slider = sliderT->gameObject()->GetComponent<engine::Slider>();
  SaveManager* s = SaveManager::me;
  const int chips = Chips(chKey), q = HeroQuality(chKey);
  engine::GameObject* full = FindGo(card, "full");
  engine::GameObject* soul = FindGo(card, "fullShowSoul");
  engine::GameObject* light = FindGo(card, "slider_light");
  // The label is set through the slider's transform, where SetLabel finds the text in the child
  // object.
  const auto setBar = [&](float v, const std::string& label) {
    if (slider) slider->SetValue(v);
    SetLabel(sliderT, label);
  };
  // A hero not owned has no progress to show, so the bar is emptied and the extra displays are
  // hidden.
  if (!Owned(chKey) || !s) {
    Show(full, false);
    Show(soul, false);
    setBar(0, "");
    Show(light, false);
    return;
  }
  // The need is looked up with the drawn card already counted. A result of 999, or a hero at full
  // stars, switches the card from chips to souls.
  const int need = UIManager::NextStarUpNeed(chips + 1, q);
  if (need == 999 || s->B_FullStar(chKey)) {
    if (s->B_FullSoul(chKey)) {
      Show(soul, false);
      Show(full, true);
      if (full && UIManager::uiManager) UIManager::uiManager->ActiveTrue(full);
      SetLabel(full ? full->transform() : nullptr, std::to_string(s->GetFullStarItem(chKey)));
      setBar(1, "Max");
    } else {
      Show(full, false);
      Show(soul, true);
      if (soul && UIManager::uiManager) UIManager::uiManager->ActiveTrue(soul);
      SetLabel(soul ? soul->transform() : nullptr, std::to_string(SaveManager::GiveSoul()));
      if (engine::Transform* head = Find(card, "im_headSoul"))
        if (auto* im = head->gameObject()->GetComponent<engine::Image>()) im->sprite = UIManager::GetRoleSprite_ChKey(chKey);
      // The souls of this draw are added to the remaining ones for display. With 30 left, 10 given
      // and 100 needed, the bar stands at 0.4 and reads "40/100".
      const int have = s->RemainSoul(chKey) + SaveManager::GiveSoul();
      const int soulNeed = s->SoulSublimeNeed(chKey);
      // With no need left the bar is shown full, which also avoids a division by zero.
      setBar(soulNeed > 0 ? static_cast<float>(have) / static_cast<float>(soulNeed) : 1.0f,
             std::to_string(have) + "/" + std::to_string(soulNeed));
    }
    return;
  }
  const int have = UIManager::RemainChChip(chips + 1, q);
  Show(light, true);
  Trigger(light, "Active");
  // Unlike the soul bar, a need of zero leaves this bar empty.
  setBar(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0, std::to_string(have) + "/" + std::to_string(need));
  Show(full, false);
  Show(soul, false);
}

// The list holds one running value per star, split by '|', and the gain is the step from the star
// before. For "1|1.25|1.5" and star 2 that is (1.25 - 1) * 100 = 25. Star 1 has no predecessor and
// gives 0, as does a list that is too short.
int NormalModeGaChaShowCard::StarGain(const std::string& list, int star) {
  if (star < 2) return 0;
  const auto parts = ListText::Split(list, '|');
  if (static_cast<int>(parts.size()) < star) return 0;
  try {
    const float now = std::stof(parts[static_cast<std::size_t>(star - 1)]);
    const float before = std::stof(parts[static_cast<std::size_t>(star - 2)]);
    return static_cast<int>((now - before) * 100.0f);
  } catch (const std::exception&) {
    // std::stof throws on text that is no number or is out of range, and such an entry counts as
    // no gain.
    return 0;
  }
}

void NormalModeGaChaShowCard::ShowStarUpAtt(int star, int chKey, int box) {
  // A box number outside 1 to 3 is moved to the nearest valid box.
  const int i = std::clamp(box, 1, kBoxes) - 1;
  engine::GameObject* panel = starUpPanel_[i].get();
  Show(panel, true);
  const auto row = Hero(chKey);
  if (!panel || !row) return;
  engine::Transform* p = panel->transform();
  const auto gain = [&](const char* name, int value) {
    engine::GameObject* go = FindGo(p, name);
    // A line is hidden when its gain is below one percent.
    Show(go, value >= 1);
    if (value >= 1) SetLabel(go->transform(), "+" + std::to_string(value) + "%");
  };
  gain("hp", StarGain(row->starUp_Hp, star));
  gain("damageWL", StarGain(row->starUp_Dmg, star));
  Show(FindGo(p, "talentPoint"), true);
  gain("skill", SkillGain(star));
  Sound(32);
}

// The summary keeps a card of its own per draw, filled like box 1's.
engine::GameObject* NormalModeGaChaShowCard::CopyCardToList(int chKey) {
  // The template is made on the first copy and kept for all later ones.
  if (!cardCach) cardCach = engine::Templates::Make("gachaCard", kCardBuilder);
  engine::GameObject* copy = engine::Templates::Instantiate(cardCach, transform());
  if (!copy) return nullptr;
  // Recording is off because the caller has already decided whether this draw's outcome is
  // recorded.
  SetCard(chKey, copy->transform(), 1, false);
  // Scale zero keeps the copy out of sight until the summary puts it into a slot at scale one.
  copy->transform()->localScale = engine::Vector3{0, 0, 0};
  // Both lists grow together, so the same index gives a copy and its hero key.
  list_CardsCopy.emplace_back(copy);
  dic_cardObj_ChKey.emplace_back(copy, chKey);
  return copy;
}

void NormalModeGaChaShowCard::Show_Card_More() { StartCoroutine(Show_Card_MoreIE()); }

engine::Routine NormalModeGaChaShowCard::Show_Card_MoreIE() {
  // _child is the index of the next card to hand over. Each run of the button listener raises it
  // by one, which is also what ends the wait for a tap.
  _child = 0;
  Show(btn_skip ? btn_skip->gameObject() : nullptr, true);
  b_skip = false;
  if (!list_CardsCopy.empty()) {
    if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
    // Copies of the last draw are destroyed one per frame, and the freeze mask covers the screen
    // during that time.
    for (auto& copy : list_CardsCopy) {
      if (copy) engine::Object::Destroy(copy.get());
      co_await engine::NextFrame();
    }
    if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
    list_CardsCopy.clear();
  }
  dic_chKey_NewOrStarUp.clear();
  dic_cardObj_ChKey.clear();
  // A copy of the keys, because the routine waits many times and a later answer may replace the
  // list.
  const std::vector<int> keys = NormalModeGaChaRole::me ? NormalModeGaChaRole::me->list_TreeChKeys : std::vector<int>{};
  int remaining = static_cast<int>(keys.size()) - 1;
  int handed = 0;  // cards given to the roster
  engine::Ref<NormalModeGaChaShowCard> self(this);
  for (std::size_t n = 0; n < keys.size(); ++n) {
    const int k = keys[n];
    if (btn_select_[0]) {
      // The listener is bound again for each card, and removing the old one first keeps one tap
      // from handing over two cards.
      btn_select_[0]->onClick.RemoveAllListeners();
      btn_select_[0]->onClick.AddListener([self] {
        if (!self) return;
        if (NormalModeGaChaRole::me) NormalModeGaChaRole::me->CreatRoleAndPlaceToBattle(self->_child);
        ++self->_child;
      });
    }
    const int before = _child;
    if (!b_skip) {
      ShowOver(1, k, B_HighQualtiy(k), B_IsNewRole(k));
      // Not recorded, since the player sees this card and its new-hero box now. Cards passed by a
      // skip are recorded instead, so that the summary can announce them.
      SetCard(k, card_[0].get(), 1, false);
      CopyCardToList(k);
    } else {
      SetCard(k, card_[0].get(), 1, true);
      CopyCardToList(k);
      // The card is filled and copied before this confirms it, because the hand-over can change
      // the chips and ownership that the card is built from.
      if (btn_select_[0]) btn_select_[0]->onClick.Invoke();
    }
    while (_child == before && !b_skip) co_await engine::NextFrame();
    // A skip while this card awaited its tap confirms it too: every card goes over once.
    if (_child == before && btn_select_[0]) btn_select_[0]->onClick.Invoke();
    handed = _child;
    // For ten cards the label reads 9 during the first, 8 during the second and so on. At 0 the
    // label is hidden and the last card is shown.
    if (remaining > 0) {
      --remaining;
      // After a skip the box is not closed again and the pause is left out, so the remaining cards
      // pass without waiting.
      if (b_skip) continue;
      if (tx_cardCount) tx_cardCount->SetText(std::to_string(remaining));
      ShowWait(1);
      if (remaining == 0 && tx_cardCount && tx_cardCount->transform()->parent())
        tx_cardCount->transform()->parent()->gameObject()->SetActive(false);
      co_await engine::WaitForSeconds(kNextCardWait);
    }
  }
  (void)handed;
  ClosePanel();
  Show(btn_skip ? btn_skip->gameObject() : nullptr, false);
  if (moreCardsOverShow) {
    if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(moreCardsOverShow.get());
    moreCardsOverShow->SetActive(true);
    if (auto* flip = moreCardsOverShow->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  }
  // The way back stays hidden until the summary has placed its cards and closed its last box.
  Show(btn_moreOverBack ? btn_moreOverBack->gameObject() : nullptr, false);
  // Cards beyond the summary's slots are shown in none, but each was handed over above.
  const std::size_t shown = std::min(list_CardsCopy.size(), moreCards.size());
  for (std::size_t n = 0; n < shown; ++n) {
    const engine::Ref<engine::GameObject> copy = list_CardsCopy[n];
    if (!copy || !moreCards[n]) continue;
    copy->transform()->SetParent(moreCards[n].get(), false);
    copy->transform()->localScale = engine::Vector3{1, 1, 1};
    Sound(25);
    co_await engine::WaitForSeconds(kSummarySlotWait);
    // Without a skip each card was already revealed by itself, so placing it is enough. The copy
    // is tested again because it may have gone during the wait.
    if (!b_skip || !copy || n >= dic_cardObj_ChKey.size()) continue;
    const int k = dic_cardObj_ChKey[n].second;
    // Held as references: the new-hero box below waits, and the card may go meanwhile.
    const engine::Ref<engine::GameObject> markNew = FindGo(copy->transform(), "im_markNewRole");
    const engine::Ref<engine::GameObject> markUp = FindGo(copy->transform(), "StarUpMark(false)");
    const bool recorded = dic_chKey_NewOrStarUp.ContainsKey(k);
    const std::string outcome = recorded ? dic_chKey_NewOrStarUp[k] : std::string();
    // The entry is used up here, so a second card of the same hero does not repeat the
    // announcement of a new hero or a star-up.
    if (recorded) dic_chKey_NewOrStarUp.Remove(k);
    if (outcome == CARDISNEWROLE) {
      ShowNewRoleBox(k, 2, false);
      while (NewRoleBoxOpen()) co_await engine::NextFrame();
    } else if (outcome == CARDISSTARUP) {
      // A star-up gets the large box from quality 3 upwards; below that the mark on the card is
      // all it shows.
      if (HeroQuality(k) >= 3) {
        ShowNewRoleBox(k, 3, false);
        while (NewRoleBoxOpen()) co_await engine::NextFrame();
      }
      Show(markUp, true);
      Show(markNew, false);
    } else if (HeroQuality(k) > 2) {
      ShowNewRoleBox(k, 3, false);
      while (NewRoleBoxOpen()) co_await engine::NextFrame();
    } else {
      Show(markNew, false);
      Show(markUp, false);
    }
  }
  Show(btn_moreOverBack ? btn_moreOverBack->gameObject() : nullptr, true);
  if (NormalModeGaChaChoice* choice = NormalModeGaChaChoice::me) {
    choice->ReShowBtnNeed();
    // The draw is over: its buy buttons come back, as after a single card.
    if (choice->movePannel) choice->movePannel->SetActive(true);
  }
}

void NormalModeGaChaShowCard::ShowNewRoleBox(int characterKey, int actionType, bool b_lastLayer) {
  // The request is kept even when the box object is missing or already open.
  newRoleBoxes.push_back({characterKey, actionType, b_lastLayer});
  if (!newRoleBox) return;
  // A box that is already open is refilled in place and is not activated or reordered again.
  if (!newRoleBox->activeSelf()) {
    newRoleBox->SetActive(true);
    if (auto* flip = newRoleBox->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
    if (b_lastLayer && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(newRoleBox.get());
  }
  engine::Transform* box = newRoleBox->transform();
  engine::GameObject* mark = FindGo(box, "im_newMark");
  // The box is reused, so the mark is switched on each time before type 3 hides it for a hero that
  // is not new.
  Show(mark, true);
  const auto row = Hero(characterKey);
  const int q = row ? static_cast<int>(row->quality) : 0;
  if (actionType == 3) {
    Sound(38);
    Trigger(newRoleBox.get(), "Q3");
    Show(mark, false);
  } else if (actionType == 2) {
    if (q > 2) {
      Sound(38);
      Trigger(newRoleBox.get(), "Q3");
    } else {
      Trigger(newRoleBox.get(), "Awake");
      Sound(38);
    }
  } else if (actionType == 1) {
    Sound(38);
    Trigger(newRoleBox.get(), "Awake");
  }
  // Without a hero row the box stays open with whatever it showed before.
  if (!row) return;
  SetLabel(Find(box, "tx_name"), LG::St(row->name));
  if (engine::Transform* card = Find(box, "card"))
    if (auto* im = card->gameObject()->GetComponent<engine::Image>()) im->sprite = UIManager::GetRoleSpriteBigCard_ChKey(characterKey);
  SetLabel(Find(box, "mark_atkMode"), UIManager::ReturnAtkModeText(row->weaponLine) + UIManager::ReturnTargetText(row->weaponLine));
  if (engine::Transform* dw = Find(box, "mark_dingwei")) {
    if (auto* im = dw->gameObject()->GetComponent<engine::Image>()) im->sprite = UIManager::ReturnRoleDingWeiSprite(row->DingWei);
    if (auto* tx = dw->gameObject()->GetComponentInChildren<engine::TextBase>(true)) {
      tx->SetText(UIManager::ReturnRoleDingWeiText(row->DingWei));
      tx->color = UIManager::ReturnRoleDingWeiTextColor(row->DingWei);
    }
  }
  SaveManager* s = SaveManager::me;
  // The skill index is checked against the table's size, so a hero without a valid first trigger
  // keeps the old description text.
  if (s && s->dataSkillTriggerM && row->trigger1_ID >= 0 && row->trigger1_ID < s->dataSkillTriggerM->Count()) {
    const auto skill = (*s->dataSkillTriggerM)[row->trigger1_ID];
    std::string des = UIManager::GetFixedSkillDes(LG::St(skill.description), skill, 1, nullptr, 0, 0, nullptr, 0);
    SetLabel(Find(box, "tx_skill_des"), UIManager::GetDescriptionToLobbyColor(UIManager::GetDescriptionWithoutTitle(des)));
  }
}

void NormalModeGaChaShowCard::CallStarUpEffect() { StartCoroutine(CallStarUpEffectIE()); }

engine::Routine NormalModeGaChaShowCard::CallStarUpEffectIE() {
  // Gives the units half a second before the search for them begins.
  co_await engine::WaitForSeconds(kStarMarkDelay);
  for (int key : starUpRoles) {
    for (TankAI* unit : GameManager::list_CreatOverTanks) {
      // Hidden tanks and summoned units are passed over. The first real unit of the hero gets the
      // mark, and the break keeps it to one per hero.
      if (!unit || unit->b_iAmHideTank || unit->iAmSumon || unit->_myLine != key) continue;
      CreatStarMark(unit->gameObject(), key);
      break;
    }
  }
  // The list is emptied even for heroes with no unit found, so a star-up is not shown again in a
  // later call.
  starUpRoles.clear();
}

void NormalModeGaChaShowCard::CreatStarMark(engine::GameObject* unit, int chKey) {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !unit) return;
  gm->InstantiateEffect("Effect/EF_buff_starUp", kStarMarkLife, unit->transform()->position(), unit->transform());
  if (!gm->box_tankLevelMark) return;
  auto* mark = engine::GameObject::Create<engine::RectTransform>("starMark_" + std::to_string(chKey), gm->box_tankLevelMark.get());
  // The effect above is attached to the unit, but this mark lives in a UI container and takes the
  // unit's screen position once, at creation.
  const engine::Vector2 at = gm->WorldToUGUIPosition(unit->transform()->position());
  static_cast<engine::RectTransform*>(mark->transform())->SetAnchoredPosition(at);
  const float scale = UIManager::B_ScreenIsPortrait() ? 2.7f : 1.0f;
  mark->transform()->localScale = engine::Vector3{scale, scale, scale};
  // Uses the chip count as it stands, without the extra chip that the reveal cards add before the
  // hand-over.
  if (UIManager::uiManager) UIManager::uiManager->ShowRoleStar(Chips(chKey), HeroQuality(chKey), mark->transform());
  // Effect and mark share the same lifetime of 10 seconds.
  engine::Object::Destroy(mark, kStarMarkLife);
}

// Activates the second child of this object's parent and starts its "Active" animation. With fewer
// than two children nothing happens.
void AnimatorContrl::Gacha_ActiveTrue_Show() {
  engine::Transform* parent = transform()->parent();
  if (!parent || parent->childCount() < 2) return;
  engine::GameObject* go = parent->GetChild(1)->gameObject();
  go->SetActive(true);
  if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger("Active");
}

void AnimatorContrl::Gacha_Audio(engine::GameObject* audio) {
  if (AudioControl::me && audio) AudioControl::me->GoAuodio(audio);
}
