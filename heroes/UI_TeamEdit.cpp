/*
 * Prices and performs a hero's level-up, changing the local state at once and then queueing the
 * new level for upload. Selecting a hero caches the next level's price in _needExp, and both
 * B_LevelUpNotEnouth and LevelUp work from that figure, so ResetNeedExp has to follow a change of
 * hero or level. LevelUp also refreshes the attributes and the head, and replays a timed effect.
 */
#include "heroes/UI_TeamEdit.h"

#include <algorithm>
#include <limits>

#include "backend/PlayFabManager.h"
#include "data/MyDataClass.h"
#include "data/TankDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "growth/UI_Talent.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TankAttShow.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"

namespace {
// The largest int: an owned amount below it fails the price check, and ResetNeedExp shows a dash
// for it.
constexpr int kUnpriced = std::numeric_limits<int>::max();
}  // namespace

int UI_TeamEdit::NextLevelNeedEXP(int chKey) {
  SaveManager* s = SaveManager::me;
  // The hero key doubles as the row index of the hero table, hence the range check.
  if (!s || !s->dataTankM || !s->dataTankM->Table || chKey < 0 || chKey >= s->dataTankM->Count()) return kUnpriced;
  try {
    return ExpNeedForLevel((*s->dataTankM)[chKey], s->Get_ChKey_Level(chKey) + 1);
  } catch (const engine::IndexOutOfRangeException&) {
    engine::Debug::LogError("该角色的经验表未填5个值：" + std::to_string(chKey));
    return kUnpriced;
  }
}

void UI_TeamEdit::ResetNeedExp(int chKey) {
  _needExp = NextLevelNeedEXP(chKey);
  if (tx_needExp) tx_needExp->SetText(_needExp == kUnpriced ? std::string("-") : UIManager::ToThousand(_needExp));
}

void UI_TeamEdit::SetLeftDetail_NoUIShow(int chKey) {
  selectChKey = chKey;
  ResetNeedExp(chKey);
}

bool UI_TeamEdit::B_LevelUpNotEnouth() {
  SaveManager* s = SaveManager::me;
  if (!s || selectChKey < 0) return true;
  // A player without an entry for the item counts as owning 0.
  const int* owned = s->dic_HaveItems.Find(_needItem);
  if ((owned ? *owned : 0) < _needExp) {
    if (UI_GetWay::me) UI_GetWay::me->CallSetMe(_needItem);
    return true;
  }
  // Without the constants table the cap is 0, which refuses the level-up. With a cap of 60, a hero
  // at 59 may still rise to 60, and one at 60 may not.
  const int cap = s->dataMyM && s->dataMyM->Table ? ConstantInt(*s->dataMyM->Table, ConstantRow::HeroLevelCap) : 0;
  if (cap <= s->Get_ChKey_Level(selectChKey)) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_team_levelisfull"), 0);
    return true;
  }
  return false;
}

void UI_TeamEdit::LevelUp(bool b_notCheck) {
  SaveManager* s = SaveManager::me;
  if (!s || selectChKey < 0) return;
  if (!b_notCheck && B_LevelUpNotEnouth()) return;
  const int chKey = selectChKey;
  const int newLevel = s->Get_ChKey_Level(chKey) + 1;
  s->dic_ChKey_Level[chKey] = newLevel;
  ResetAtt(chKey);
  CallLevelUpEffect();
  if (AudioControl::me) AudioControl::me->GoGUIAudio("levelUp");
  // The server learns only the new level; it takes the experience itself.
  s->SetItemToLocal(_needItem, _needExp, false, false);
  ResetHeadLevel(chKey, newLevel);
  // Must come after the payment: a hero going from level 4 to 5 pays the price of level 5 held in
  // _needExp, and this call replaces it with that of level 6.
  ResetNeedExp(chKey);
  if (PlayFabManager::me) PlayFabManager::me->AddChkeyLevelToReadyDic(chKey, newLevel);
  if (UI_Talent::me) UI_Talent::me->CheckTalentUnlock(newLevel, chKey);
  s->ClearAndUpload_ReadyToServerCoins();
  // Keeps the highest level seen, so levelling a weaker hero does not lower it.
  if (UI_RoleSet* set = UI_RoleSet::me) set->_readySaveMaxLevel = std::max(set->_readySaveMaxLevel, newLevel);
}

void UI_TeamEdit::ResetAtt(int chKey) {
  // No hero selected: nothing to show.
  if (!attPannel || chKey < 0) return;
  if (auto* panel = attPannel->GetComponent<UI_TankAttShow>()) panel->SetShowTankAtt_Lobby(chKey);
}

void UI_TeamEdit::CallLevelUpEffect() {
  if (auto* animator = needExp ? needExp->GetComponent<engine::Animator>() : nullptr) {
    animator->ResetTrigger("Awake");
    animator->SetTrigger("Awake");
  }
  // A run left going would switch the objects off in the middle of the new one: with a second
  // level-up after 0.8 s, they would vanish 0.2 s into it.
  if (co_callEffect.running()) StopCoroutine(co_callEffect);
  // A screen not shown (the battle's panel levels through it) plays nothing.
  if (efLevelUps.empty() || !gameObject()->activeInHierarchy()) return;
  co_callEffect = StartCoroutine(CallLevelUpEffectIE());
}

engine::Routine UI_TeamEdit::CallLevelUpEffectIE() {
  // Off, then on: an effect still showing from the last level-up replays from its start.
  for (auto& ef : efLevelUps)
    if (ef) ef->SetActive(false), ef->SetActive(true);
  // The two waits add up to 1 second of display.
  co_await engine::WaitForSeconds(kEffectWait0);
  co_await engine::WaitForSeconds(kEffectWait1);
  for (auto& ef : efLevelUps)
    if (ef) ef->SetActive(false);
  co_callEffect = {};
}
