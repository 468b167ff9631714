// Interim bodies of the attack-cycle members that the skill code calls, until
// the attack cycle itself lands: the least the skills rely on, no shots.
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// Prunes the list and fails only if nothing is left. No animator trigger is touched and the hero
// is not sent to ready.
bool TankAI::CheckListError() {
  if (AlwaysUseSkill()) {
    FixTargetList();
    return false;
  }
  UpdateList(targetlist);
  return targetlist.empty();
}

// True means there is no living target in front. An empty reference is pruned and gives false; a
// dead enemy is pruned and gives true.
bool TankAI::EnemyHpIsZero(std::vector<engine::Ref<engine::BoxCollider>>& list) {
  if (list.empty()) return true;
  if (!list.front()) {
    UpdateList(list);
    return false;
  }
  const EnemyAI* e = list.front()->gameObject()->GetComponentInParent<EnemyAI>();
  if (e && (e->b_iAmDead || e->_hp <= 0)) {
    UpdateList(list);
    return true;
  }
  return false;
}

// Takes the interval from GameManager and adds a tenth: 2 becomes 2.2.
float TankAI::NextAtkTime() { return GameManager::GetRateTime(*this) * 1.1f; }

// A neutral factor: actions play at their own speed whatever the attack interval.
float TankAI::FixActionRate() { return 1; }

// Returns a position in tankList, or 999 when no visible hero is found, so callers must test for
// 999 before indexing.
int TankAI::GetMinHpLine(bool b_targetIsTank) {
  (void)b_targetIsTank;
  int best = 999;
  float bestShare = 0;
  for (std::size_t i = 0; i < tankList.size(); ++i) {
    TankAI* ally = tankList[i] ? tankList[i]->gameObject()->GetComponentInParent<TankAI>() : nullptr;
    if (!ally || ally->IAmHideTank()) continue;
    const float share = ally->_hp / ally->AllHp();
    // The first hero is taken whatever its share; after that only a strictly smaller one wins, so
    // ties keep the earlier: 0.8, 0.4, 0.4 gives 1.
    if (best == 999 || share < bestShare) {
      best = static_cast<int>(i);
      bestShare = share;
    }
  }
  return best;
}

// Leaves shootList and the targets as they are, so callers must not read a result from them.
void TankAI::SetTargetAndShoot(int _triggerID, int type) { (void)_triggerID, (void)type; }

// Ends a skill bullet: the slow returns to its saved values and each effect flag and amount is
// cleared, so the next bullet starts without them.
void TankAI::BackAtt() {
  _slowPercent = _saveSlowPer;
  _slowTime = _saveSlowTime;
  for (bool* b : {&flyTrue, &jituiTrue, &b_isHeal, &tauntTrue, &thunderMaxTrue, &thunderTrue, &corrosionTrue_noLayer,
                  &cleanupTrue, &debuff_chuansong, &poisoningTrue, &zheFenDamageTrue, &buff_Unrivaled, &b_bushMine,
                  &antiTrue, &weakTrue, &makeRobotTrue, &b_zhuaBuWang})
    *b = false;
  for (float* v : {&_burningDamage, &buff_hpUP_Per, &buff_dodgeUP_Per, &buff_shieldAll_Value, &buff_recover_Value,
                   &debuff_downDefenYS_Per, &debuff_downDefenWL_Per, &buff_healTargetHp_Per, &buff_PaoZiYJ_Per,
                   &debuff_loseEye_Per, &_downEnemyWLPer, &buff_skillEFP_Per, &_downDuration, &buff_block_prob,
                   &buff_rangeUP_Per, &buff_defenUP_Per, &buff_damageUP_Per, &buff_atkSpeedUP_Per, &buff_critUP_Per})
    *v = 0;
}

void TankAI::SetOneBullet(int re_pID1, float re_pID1_duration, int re_pID2, float re_pID2_duration, int re_pID3,
                          float re_pID3_duration, bool b_alwaysAtk) {
  // Zeroed before the passives are applied, so damage they set is kept.
  if (!b_alwaysAtk) b_damageWL = b_damageYS = 0;
  SwitchPassvie(re_pID1, re_pID1_duration);
  SwitchPassvie(re_pID2, re_pID2_duration);
  SwitchPassvie(re_pID3, re_pID3_duration);
}

void TankAI::Play_SkillAudio() {}

void TankAI::ResetTriggerAll() {
  if (myAnimator) {
    myAnimator->ResetAllTriggers();
    myAnimator->ResetTrigger(sAtk);
  }
  // Callers set the action name after this call, as it is emptied here.
  saveActionName.clear();
}
