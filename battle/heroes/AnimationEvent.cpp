/*
 * Passes the events of an animation clip on to the unit that owns the model. Start looks that unit
 * up once and records whether it is a hero or an enemy; OnAnimationEvent then picks a handler by
 * the event's function name, and the handler calls the unit, the sound control or the game
 * manager. When Start finds neither kind of unit the handlers do nothing, and an unknown function
 * name is ignored.
 */
#include "battle/heroes/AnimationEvent.h"

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/AudioControl.h"

namespace {
bool Undecided() { return GameManager::_victoryID <= 0; }
}  // namespace

void AnimationEvent::Start() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  // Without a grandparent both flags keep their false default, which switches the handlers off.
  if (!grand) return;
  tankAI = grand->gameObject()->GetComponent<TankAI>();
  enemyAI = grand->gameObject()->GetComponent<EnemyAI>();
  b_iAmTank = static_cast<bool>(tankAI);
  // A unit with both components counts as a hero, so Start never sets both flags.
  b_isEnemy = !b_iAmTank && static_cast<bool>(enemyAI);
}

void AnimationEvent::AttackTime() {
  if (b_iAmTank && tankAI)
    tankAI->Atk(0);
  else if (b_isEnemy && enemyAI)
    enemyAI->Fire();
}

void AnimationEvent::SkillTime() {
  if (b_iAmTank && tankAI)
    tankAI->TriggerSkill();
  else if (b_isEnemy && enemyAI)
    enemyAI->TriggerSkill();
}

void AnimationEvent::SkillEnd() {
  if (b_iAmTank && tankAI)
    tankAI->SkillAniEnd(false);
  else if (b_isEnemy && enemyAI)
    enemyAI->SkillAniEnd();
}

void AnimationEvent::CallAudio(int _childID) {
  if ((b_iAmTank || b_isEnemy) && AudioControl::me) AudioControl::me->GoGUIAudioFormChild(_childID);
}

void AnimationEvent::CallAudioObj(engine::GameObject* audio) {
  // Unlike CallAudio, this stays silent once _victoryID is above 0.
  if (!(b_iAmTank || b_isEnemy) || !Undecided() || !AudioControl::me) return;
  if (b_iAmTank && (!tankAI || tankAI->b_iAmHideTank)) return;
  AudioControl::me->GoAuodio(audio);
}

void AnimationEvent::CallEffectObj(const std::string& path) {
  if (!b_iAmTank || !tankAI || tankAI->b_iAmHideTank) return;
  tankAI->CreatEffect(path, 1, transform()->position());
}

void AnimationEvent::CameraShake() {
  if ((b_iAmTank || b_isEnemy) && Undecided() && GameManager::gameManager) GameManager::gameManager->CameraShake();
}

void AnimationEvent::OnAnimationEvent(const engine::AnimationEvent& e) {
  const std::string& f = e.functionName;
  if (f == "AttackTime") {
    AttackTime();
  } else if (f == "SkillTime") {
    SkillTime();
  } else if (f == "SkillEnd") {
    SkillEnd();
  } else if (f == "CallAudio") {
    CallAudio(e.intParameter);
  } else if (f == "CallAudioObj") {
    // The text is looked up from the unit, the same two levels up as in Start, not from the model.
    engine::Transform* unit = transform()->parent() ? transform()->parent()->parent() : nullptr;
    engine::Transform* found = unit ? unit->Find(e.stringParameter) : nullptr;
    CallAudioObj(found ? found->gameObject() : nullptr);
  } else if (f == "CallEffectObj") {
    CallEffectObj(e.stringParameter);
  } else if (f == "CameraShake") {
    CameraShake();
  }
}
