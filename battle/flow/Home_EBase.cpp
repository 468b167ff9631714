/*
 * Holds the enemy base's points in the ChongTu duel, shows them on the HUD and calls the victory
 * when they run out. Awake refills the static points, and SetDamage then updates HUD and outcome
 * together.
 */
#include "battle/flow/Home_EBase.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/TYModeManager.h"
#include "battle/flow/TYMode_chHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Canvas.h"

Home_EBase* Home_EBase::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  Home_EBase::me = nullptr;
  Home_EBase::_hp = Home_EBase::_allhp = Home_EBase::kStartHp;
});
}  // namespace

void Home_EBase::Awake() {
  (void)kRegistered;
  me = this;
  _hp = _allhp = kStartHp;
}

void Home_EBase::Start() {
  if (TYMode_chHead* hud = Hud()) hud->ShowHp(_hp, _allhp);
}

void Home_EBase::OnDestroy() {
  if (me == this) me = nullptr;
}

TYMode_chHead* Home_EBase::Hud() {
  // The HUD is looked up on demand and kept, so a panel that appears after Start is still found on
  // a later call.
  if (!tYMode_ChHead && TYModeManager::me && TYModeManager::me->ty_chHeadPannel)
    tYMode_ChHead = TYModeManager::me->ty_chHeadPannel->GetComponent<TYMode_chHead>();
  return tYMode_ChHead.get();
}

// Health may fall below 0: later arrivals still show, the victory is not repeated.
void Home_EBase::SetDamage(float _damage) {
  _hp -= _damage;
  TYMode_chHead* hud = Hud();
  if (hud) {
    hud->ShowHp(_hp, _allhp);
    hud->MeHitAni();
  }
  // From 10 points, a hit of 4 leaves 6 and stops here, and a following hit of 7 gives -1 and goes
  // on to the victory.
  if (_hp > 0) return;
  if (hud && hud->enCanvas && hud->enCanvas->enabled()) hud->GoToMyBase();
  if (GameManager::gameManager) GameManager::gameManager->VictorySet();
}
