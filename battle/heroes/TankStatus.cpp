/*
 * Runs a hero's head button: Start dresses it and wires its clicks, and a click either hands the
 * hero line to the team setting or selects the hero for placing in battle. ButtonFreezeStart sets
 * a lock time from the remaining hp, Update counts it down, and B_Active refuses battle clicks
 * until it ends. The attribute rows hold no numbers of their own: ResetAttShow has the team edit
 * panel work them out, then copies its texts. Almost every template part is optional and is tested
 * before use.
 */
#include "battle/heroes/TankStatus.h"

#include <cmath>
#include <utility>

#include "battle/flow/GameManager.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "levels/LevelData.h"
#include "heroes/UI_TeamSetting.h"
#include "heroes/UI_TeamSettingHead.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

// The head registry holds plain pointers: a head destroyed with its summon
// must not be found by the next hero of its line.
TankStatus::~TankStatus() {
  // Erases by value rather than by key, so every entry that points at this head goes, whatever key
  // it was stored under.
  std::erase_if(GameManager::dic_creatHead, [this](const auto& entry) { return entry.second == this; });
}

void TankStatus::ShowStar() {
  SaveManager* s = SaveManager::me;
  // _tankLine indexes the hero table, so it must lie in 0 to Count() - 1; outside that, or before
  // the tables are loaded, the star row stays as it is.
  if (!starParent || !s || !UIManager::uiManager || !s->dataTankM || !s->dataTankM->Table || _tankLine < 0 ||
      _tankLine >= s->dataTankM->Count())
    return;
  UIManager::uiManager->ShowRoleStar(s->Get_ChKey_StarChips(_tankLine), s->Get_ChKey_Quality(_tankLine),
                                     starParent.get());
}

void TankStatus::Start() {
  ShowStar();
  animator = GetComponent<engine::Animator>();
  if (SaveManager::me && SaveManager::me->dataTankM && _tankLine >= 0 && _tankLine < SaveManager::me->dataTankM->Count()) {
    const int q = SaveManager::me->GetTankQuality(_tankLine);
    if (im_quality_B) im_quality_B->sprite = UIManager::GetRoleQualityBGSprite(q);
    if (im_quality_C) im_quality_C->sprite = UIManager::GetRoleQuality_C_Sprite(q);
  }
  if (im_camp) im_camp->sprite = UIManager::GetCampSprite(dataTank.camp);
  if (lockCount) lockCount->gameObject()->SetActive(false);
  if (btnObj_upMeToTeam) {
    if (auto* button = btnObj_upMeToTeam->GetComponent<engine::Button>()) {
      button->onClick.AddListener([this] { ClickMe(); });
      // This second listener does not depend on the outcome of ClickMe: PlaceSelectRole is called
      // even when ClickMe returned early for a locked head.
      button->onClick.AddListener([] {
        if (UI_BattleHeadBox::me) UI_BattleHeadBox::me->PlaceSelectRole();
      });
    }
  }
}

bool TankStatus::B_TeamSetting() const { return LevelData::TeamSettingIsDoing; }

// The head can be used only while its hero exists, is withdrawn from the field and is not serving
// a lock.
bool TankStatus::B_Active() const { return tankAI && tankAI->b_iAmHideTank && !b_buttonLock; }

void TankStatus::ClickMe() {
  // During team setting the click belongs to the selected team slot and returns here, so neither
  // the lock nor the battle selection is touched.
  if (B_TeamSetting()) {
    if (UI_TeamSetting::selectHead) UI_TeamSetting::selectHead->AddChToMe(_tankLine);
    return;
  }
  if (!B_Active()) return;
  if (GameManager::gameManager) {
    GameManager::gameManager->touchMapCube = saveMapcube;
    GameManager::gameManager->ShowUpgradePanel();
  }
  if (UI_BattleHeadBox::me) UI_BattleHeadBox::me->selectTankHead = gameObject();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kTapSound);
}

// _remainHp is a share from 0 to 1, not points. With 0.25 left the lock is 0.75 * 20 + 5 = 20
// seconds during an attempt and 16 otherwise. The base keeps the time above zero even at full hp,
// which matters because Update divides by it.
void TankStatus::ButtonFreezeStart(float _remainHp) {
  if (lockCount) lockCount->gameObject()->SetActive(true);
  if (lockMask) lockMask->gameObject()->SetActive(true);
  const float base = GameManager::B_BattleDoingToNextNewLevel() ? kLockBaseAttempt : kLockBaseOther;
  _changelockTime = (1 - _remainHp) * kLockSpan + base;
  b_buttonLock = true;
}

void TankStatus::Update() {
  if (!b_buttonLock) return;
  // The lock runs on real time: the frame's own unscaled delta, nothing while paused.
  if (engine::Time::timeScale() > 0) timer += engine::Time::unscaledDeltaTime();
  if (lockMask) lockMask->SetFillAmount(1 - timer / _changelockTime);
  // The cast drops the fraction, so a 20 second lock shows 19 as soon as time has passed and 0
  // during its last second.
  if (lockCount) lockCount->SetText(std::to_string(static_cast<int>(_changelockTime - timer)));
  if (timer >= _changelockTime) {
    // ButtonFreezeStart does not touch the timer, so it has to be zeroed here for the next lock to
    // run its full length.
    timer = 0;
    if (lockMask) lockMask->gameObject()->SetActive(false);
    if (lockCount) lockCount->gameObject()->SetActive(false);
    b_buttonLock = false;
    if (animator) animator->SetTrigger("Awake");
  }
}

// Shows the lock's mask and text without setting b_buttonLock, so when no lock is running Update
// returns early and leaves "OFF" standing.
void TankStatus::SetOFFMask() {
  if (lockMask) lockMask->gameObject()->SetActive(true);
  if (lockCount) {
    lockCount->gameObject()->SetActive(true);
    lockCount->SetText("OFF");
    lockCount->color = engine::Color(UIManager::color_white);
  }
  if (notUseMask) notUseMask->SetActive(true);
}

void TankStatus::ActionStop() {
  if (notUseMask) notUseMask->SetActive(true);
}

void TankStatus::ActionGo() {
  if (notUseMask) notUseMask->SetActive(false);
}

// Level and camp badges swap places: team setting shows the camp, battle shows the level. Their
// parents are toggled so that the surrounding frame goes with them.
void TankStatus::ShowCamp() {
  const bool team = B_TeamSetting();
  if (tx_level && tx_level->transform()->parent()) tx_level->transform()->parent()->gameObject()->SetActive(!team);
  if (im_camp && im_camp->transform()->parent()) im_camp->transform()->parent()->gameObject()->SetActive(team);
}

void TankStatus::ResetAttShow() {
  if (!UI_TeamEdit::me || !UI_TeamEdit::me->attPannel) return;
  auto* panel = UI_TeamEdit::me->attPannel->GetComponent<UI_TankAttShow>();
  if (!panel) return;
  // The panel must be filled before ResetShowFrmLeft reads its texts, or the head would copy the
  // values of the hero shown before.
  panel->SetShowTankAtt_Lobby(_tankLine);
  ResetShowFrmLeft(*panel);
  if (const TankAI* unit = tankAI.get()) {
    // Compares the rounded values, as 10.4 against 10.2 both count as 10. A tie shows the
    // _damageWL row.
    const bool elemental = std::lround(unit->_damageWL) < std::lround(unit->_damageYS);
    const bool onTable = unit->myPlace == Place::Table;
    for (auto [row, shown] : {std::pair{&att_damageYS, elemental}, std::pair{&att_damageWL, !elemental},
                              std::pair{&att_hp, !onTable}, std::pair{&att_range, onTable}})
      if (*row) (*row)->SetActive(shown);
  }
  if (im_skill && SaveManager::me)
    UI_TankAttShow::SetSkillIcon(im_skill.get(), SaveManager::me->dataSkillTriggerM, dataTank.trigger1_ID, nullptr,
                                 tankAI ? tankAI->_star : 1, tankAI.get());
}

void TankStatus::ResetShowFrmLeft(const UI_TankAttShow& panel) {
  auto copy = [](engine::GameObject* row, const engine::Ref<engine::Text>& from) {
    // A row's number is the text on its first child; a row without children is skipped.
    if (!row || !from || row->transform()->childCount() == 0) return;
    if (auto* tx = row->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) tx->SetText(from->text());
  };
  if (tx_level && panel.att_level) tx_level->SetText(panel.att_level->text());
  copy(att_damageWL.get(), panel.att_damageWL);
  copy(att_damageYS.get(), panel.att_damageYS);
  copy(att_hp.get(), panel.att_hp);
  copy(att_range.get(), panel.att_range);
  copy(att_rateTime.get(), panel.att_rateTime);
}
