/*
 * Flies a projectile from its shooter to its target and resolves the hit. A SetTarget overload
 * arms it with target, damage and shooter; FixedUpdate then moves it according to moveID until Atk
 * resolves it according to atkID. Atk spreads the work over single hits, blasts, healing and a
 * bounce chain that runs as a coroutine. Fields such as moveID, atkID and the range buff must be
 * set before arming, because arming reads them. The launch and crit counters and the list of live
 * projectiles are shared by the whole process and cleared together by the registered reset.
 */
#include "battle/enemies/BulletAI.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/SmearMove.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// Holds plain pointers: Awake adds and OnDestroy removes, so an entry does not outlive its
// projectile.
std::vector<BulletAI*> g_live;
const bool kRegistered = engine::ProcessState::Register([] {
  BulletAI::s_launched = 0;
  BulletAI::s_enemyLaunched = 0;
  BulletAI::s_crits = 0;
  g_live.clear();
});

// Values of moveID; anything other than kArc and kDropped flies straight at the aim point.
constexpr int kAimed = 0, kArc = 1, kDropped = 2;
// Values of atkID, which choose the branch in Atk.
constexpr int kOneEnemy = 0, kArea = 1, kHero = 2, kBounce = 3;
// Heights of the dropped flight over the aimed point's ground.
constexpr float kDropStartAbove = 14, kDropResolveAbove = 0.5f, kDropBlastRange = 2;
constexpr float kDefaultSphere = 4.5f;
constexpr float kArcTilt = 45, kArcTiltClamp = 52, kArcStepShare = 1.5f;
constexpr float kArcArrive = 0.1f, kArcLanded = 0.5f, kArcGround = 0.2f;
// Compared with a squared distance, so it means within one unit of the aim point.
constexpr float kArrivedSqr = 1;
// The cap applies to saveDir, a squared distance, and so is reached at about 6.3 units.
constexpr float kHunterCap = 40, kHunterBase = 0.2f;
constexpr float kLowHpShare = 0.3f;
constexpr int kCritTotal = 100;
constexpr float kSpecialCritShare = 0.5f, kSpecialCritMin = 1.05f;
// Searched from small to large, which puts nearer enemies first in the chain.
constexpr float kBounceRadii[] = {1, 3, 5, 7, 9, 11, 13};
constexpr float kBounceEffectLife = 1, kHopEffectLife = 1.5f;
constexpr float kTrailReach = 1.5f, kTrailLinger = 0.1f, kTrailSpeedShare = 1.6f;
// PingPongAtk makes one hop fewer than these: up to 7 and 2.
constexpr int kHopsNoDecay = 8, kHopsDecay = 3;

// Template values of the wrong type, or beyond the float range, keep the defaults.
float Number(const nlohmann::json& data, const char* key, float fallback) {
  if (!data.is_object() || !data.contains(key)) return fallback;
  return engine::json_number::Float(data[key]).value_or(fallback);
}
bool Flag(const nlohmann::json& data, const char* key) {
  return data.is_object() && data.contains(key) && data[key].is_boolean() && data[key].get<bool>();
}
std::string Text(const nlohmann::json& data, const char* key) {
  return data.is_object() && data.contains(key) && data[key].is_string() ? data[key].get<std::string>() : std::string();
}

engine::GameObject* BuildBullet(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  root->tag = BulletAI::kTag;
  // The model child: the arming turns it to face the aim point.
  engine::GameObject::Create("model", root->transform());
  const auto& data = tmpl.data;
  const bool trail = Flag(data, "trail");
  if (trail) {
    root->AddComponent<SmearMove>();
    // A trail carries no BulletAI. It is the moving object that times the hops in PingPongAtk.
    return root;
  }
  auto* bullet = root->AddComponent<BulletAI>();
  if (data.is_object()) {
    bullet->hitEffectName = Text(data, "hitEffectName");
    // An empty name or "0" means no hit effect, so no prefab is looked up.
    if (!bullet->hitEffectName.empty() && bullet->hitEffectName != "0")
      bullet->hitNormalEffect = UIManager::GetBattleEffectPrefab(bullet->hitEffectName);
    bullet->_hitLife = Number(data, "_hitLife", bullet->_hitLife);
    bullet->_trailLife = Number(data, "_trailLife", bullet->_trailLife);
    // "_speed" wins over "speed"; with neither usable, the component's default stays.
    bullet->_speed = Number(data, "_speed", Number(data, "speed", bullet->_speed));
    bullet->_getNewSpeed = Number(data, "_getNewSpeed", bullet->_getNewSpeed);
    bullet->b_moreEffect = Flag(data, "b_moreEffect");
    // This radius becomes the blast range of a hero's area shot. Without it, arming adds a sphere
    // with the default radius.
    if (const auto radius = data.contains("sphere") ? engine::json_number::Float(data["sphere"]) : std::nullopt) {
      auto* sphere = root->AddComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      sphere->radius = *radius;
    }
  }
  return root;
}

bool SameObject(const engine::Transform* a, const engine::Transform* b) {
  return a && b && a->gameObject() == b->gameObject();
}

}  // namespace

void BulletAI::RegisterTemplate() {
  (void)kRegistered;
  if (!engine::Templates::Has(kBuilder)) engine::Templates::Register(kBuilder, BuildBullet);
}

const std::vector<BulletAI*>& BulletAI::Live() { return g_live; }

void BulletAI::Awake() { g_live.push_back(this); }

void BulletAI::OnDestroy() { std::erase(g_live, this); }

// ---- arming ----

void BulletAI::SetTarget(engine::BoxCollider* box, float damage, float dianCi, float reNeng, TankAI* shooter) {
  ++s_launched;
  // Remembered apart from tankAI, so that Atk can tell a hero who has since gone from a shot that
  // had none.
  armedByHero_ = shooter != nullptr;
  SetTarget(box, damage, dianCi, reNeng, shooter ? shooter->transform() : nullptr);
}

void BulletAI::SetTarget(engine::BoxCollider* box, float damage, float hitRate, EnemyAI* shooter) {
  ++s_enemyLaunched;
  _hitRate = hitRate;
  // Enemy shots carry no dianCi or reNeng part, so both are 0.
  SetTarget(box, damage, 0, 0, shooter ? shooter->transform() : nullptr);
}

void BulletAI::SetTarget(engine::BoxCollider* box, float allDamage, float dianCi, float reNeng,
                         engine::Transform* shooter) {
  // With no box the projectile aims at its own position, and the target references stay empty.
  engine::Transform* intarget = box ? box->transform() : nullptr;
  target = intarget;
  _allDamage = allDamage;
  _damageGo_dianCi = dianCi;
  _damageGo_reNeng = reNeng;
  // A snapshot: the arc flight heads for where the target stood at arming, even if it walks on.
  savetargetPos = intarget ? intarget->position() : transform()->position();
  whoAtk = shooter;
  // A shot at the shooter itself skips the flight; FixedUpdate resolves it on its first step.
  b_targetIsMe = SameObject(intarget, shooter);
  shooterEnemy_ = shooter ? shooter->GetComponent<EnemyAI>() : nullptr;
  b_frmEnemy = shooterEnemy_ != nullptr;

  // Overwrites tankAI only when the shooter is a hero, so a hero assigned beforehand stays.
  if (TankAI* hero = shooter ? shooter->GetComponent<TankAI>() : nullptr) tankAI = hero;
  if (TankAI* hero = tankAI.get()) {
    _tankSavedZhenShiDamage = hero->GetAllDamage();
    tankPlace = hero->myPlace;
  }
  targetBoxCollider = box;
  enemyAI = intarget ? intarget->GetComponent<EnemyAI>() : nullptr;

  _runSpeed = _getNewSpeed > 0 ? _getNewSpeed : _speed;

  const engine::Transform* aim = intarget;
  if (EnemyAI* e = enemyAI.get(); e && e->hitPosition) aim = e->hitPosition.get();
  hitPositon = (aim ? aim->position() : transform()->position()) + GameManager::fixY;
  if (moveID == kDropped) {
    // The ground under the aim is where the aimed unit stands (its own position).
    dropGroundY_ = intarget ? intarget->position().y : hitPositon.y - GameManager::fixY.y;
    // The aim is put on the ground and the start straight above it, 14 units up, so the projectile
    // falls vertically.
    hitPositon.y = dropGroundY_;
    transform()->SetPosition(engine::Vector3(hitPositon.x, dropGroundY_ + kDropStartAbove, hitPositon.z));
  }

  _savethorwY = 0;
  if (atkID == kArea && !b_frmEnemy) {
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere) {
      sphere = gameObject()->AddComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      sphere->radius = kDefaultSphere;
    }
    // A radius of 4.5 with a range buff of 0.2 gives 5.4. Enemy area shots skip this and keep the
    // _boomRange they have.
    _boomRange = sphere->radius * (1 + buff_bulletRangeUp_Per);
  }
  if (moveID == kArc) {
    moveThrow = true;
    // The full launch distance, against which ArcStep measures how far the flight has come. It
    // must be known before the first step.
    distanceToTarget = engine::Vector3::Distance(transform()->position(), savetargetPos);
    arcMovers_ = arcMoversThisFrame_ = 0;
    arcFrame_ = -1;
    arcMover_ = StartCoroutine(ArcMover());
  }
  // Done after the dropped start has been placed, so the model faces the aim from its final
  // position.
  if (transform()->childCount() > 0) transform()->GetChild(0)->LookAt(hitPositon);
  // Set last: FixedUpdate acts as soon as this is false and needs everything above.
  b_actionOver = false;
}

void BulletAI::StopMoveAndDestory() {
  b_actionOver = true;
  engine::Object::Destroy(gameObject());
}

void BulletAI::DestroySelf() { engine::Object::Destroy(gameObject()); }

// ---- flight ----

bool BulletAI::TargetLost() const {
  const engine::BoxCollider* box = targetBoxCollider.get();
  // A disabled collider or an inactive object counts as lost, just like a destroyed one.
  return !box || !box->enabled() || !box->gameObject()->activeInHierarchy();
}

void BulletAI::FixedUpdate() {
  if (b_actionOver) return;
  if (b_targetIsMe) {
    Atk();
    return;
  }
  if (engine::Time::frameCount() % kCheckEveryFrames == 0) {
    // Applies to the aimed flight alone. The arc makes its own check in ArcStep, a dropped
    // projectile lands without a target, and a bounce chain outlives its first one.
    if (moveID == kAimed && TargetLost() && !pingpongRuning && !pingpongTrue) {
      b_actionOver = true;
      DestroySelf();
      return;
    }
    const engine::Vector3 here = transform()->position();
    if ((here - lastVector3).sqrMagnitude() <= 0.00001f * 0.00001f) {
      // Moving refreshes lastVector3 but leaves the count, so the limit covers all standstill of
      // the flight added up.
      heapStopFrameCount += kCheckEveryFrames;
      if (heapStopFrameCount >= kStuckLimit) {
        engine::Debug::Log("子弹停留300帧数,已强制删除");
        b_actionOver = true;
        DestroySelf();
        return;
      }
    } else {
      lastVector3 = here;
    }
  }
  switch (moveID) {
    case kDropped:
      Step();
      // Tests for being below a height rather than near the point, so a long step that passes the
      // ground still resolves.
      if (transform()->position().y < dropGroundY_ + kDropResolveAbove) Atk();
      break;
    case kArc:
      // The step a new arc routine would make at once; the frame pass repeats
      // it once per earlier physics step.
      if (moveThrow) ArcStep(engine::Time::deltaTime());
      // ArcStep may have just destroyed the projectile because its target was lost.
      if (b_actionOver) return;
      // Every physics step adds one arc mover, which ArcMover then repeats on each later frame.
      // The count for the current frame is kept apart so those can be held back.
      ++arcMovers_;
      if (arcFrame_ != engine::Time::frameCount()) {
        arcFrame_ = engine::Time::frameCount();
        arcMoversThisFrame_ = 0;
      }
      ++arcMoversThisFrame_;
      // Must follow ArcStep: arming leaves _savethorwY at 0, which would count as landed before
      // the first step.
      if (_savethorwY < kArcLanded) Atk();
      break;
    default: {
      const double now = engine::Time::timeAsDouble();
      // Limits straight flight to one step per translateInterval; the slack lets a step through
      // that comes slightly early.
      if (now - lastTranslateTime > translateInterval - kTranslateSlack) {
        Step();
        lastTranslateTime = now;
        // Step has just refreshed dir, the squared distance left.
        if (dir < kArrivedSqr) Atk();
      }
      break;
    }
  }
}

void BulletAI::Step() {
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 to = hitPositon - here;
  const float len = to.magnitude();
  const float move = engine::Time::deltaTime() * _runSpeed * (1 + _runSpeedUp);
  // Scaling by move / len gives a step of length move; the check avoids dividing by zero on the
  // aim point. At speed 20, a boost of 0.5 and 0.02 s the step is 0.6 units.
  if (len > 0) transform()->SetPosition(here + to * (move / len));
  dir = (hitPositon - transform()->position()).sqrMagnitude();
  // Keeps the squared distance left after the first step. NormalDamage later scales the damage by
  // it, so it must not follow the flight.
  if (b_huntHalo && !getedSaveDir) {
    saveDir = dir;
    getedSaveDir = true;
  }
}

bool BulletAI::ArcStep(float frameTime) {
  if (!moveThrow) return false;
  if (TargetLost()) {
    moveThrow = false;
    b_actionOver = true;
    DestroySelf();
    return false;
  }
  engine::Transform* t = transform();
  // Measured before the move; the arrival test further down uses this same value.
  const float distance = engine::Vector3::Distance(t->position(), savetargetPos);
  t->LookAt(savetargetPos);
  const float share = std::min(1.0f, distanceToTarget > 0 ? distance / distanceToTarget : 1.0f);
  // The tilt fades as the target gets closer: 45 degrees at launch, 22.5 at half the distance,
  // close to 0 at the end. This bends the path into an arc.
  const float tilt = std::clamp(kArcTilt * share, -kArcTiltClamp, kArcTiltClamp);
  t->Rotate(engine::Vector3(-tilt, 0, 0));
  // The step is limited by the distance left, then stretched by 1.5: speed 10 over 0.02 s moves
  // 0.3 units.
  t->SetPosition(t->position() + t->forward() * (std::min(_thorwSpeed * frameTime, distance) * kArcStepShare));
  if (distance < kArcArrive) {
    // Reports a landing by height: 0.1 is below kArcLanded, so FixedUpdate resolves the hit even
    // if the target stands higher.
    _savethorwY = kArcArrive;
    moveThrow = false;
    return false;
  }
  const float y = t->position().y;
  // High flight or further descent goes on. After a saved height of 0.4, a new height of 0.3 is
  // accepted, while 0.45 falls through to the removal below.
  if (y >= kArcLanded || y < _savethorwY) {
    _savethorwY = y;
    if (y < kArcGround) {
      moveThrow = false;
      return false;
    }
    return true;
  }
  // Climbing or level near the ground: no hit.
  moveThrow = false;
  b_actionOver = true;
  DestroySelf();
  return false;
}

// Repeats the arc step once per earlier physics step, so the projectile speeds up during its
// flight. It does not resolve hits: ArcStep leaves the height in _savethorwY and the next
// FixedUpdate reads it.
engine::Routine BulletAI::ArcMover() {
  while (moveThrow) {
    co_await engine::NextFrame{};
    // Arc steps started in this frame's physics steps join from the next frame.
    const int joined = arcMovers_ - (arcFrame_ == engine::Time::frameCount() ? arcMoversThisFrame_ : 0);
    // With 5 movers so far, 2 of them started in this frame, 3 steps are made. The loop ends early
    // once a step clears moveThrow.
    const float frameTime = engine::Time::deltaTime();
    for (int i = 0; i < joined && moveThrow; ++i) ArcStep(frameTime);
  }
}

// ---- resolving a hit ----

void BulletAI::JumpToTarget() {
  if (engine::Transform* t = target.get()) transform()->SetPosition(t->position());
}

void BulletAI::HitVisuals(const engine::Vector3& point) {
  if (TankAI* hero = tankAI.get())
    hero->DestroyBullet(in_triggerID, hitNormalEffect, point, this, _trailLife);
  else
    DestroySelf();
}

void BulletAI::Atk() {
  // A projectile resolves once in its life; arming it again does not clear this flag.
  if (atkDone_) return;
  atkDone_ = true;
  b_actionOver = true;
  b_targetIsMe = false;
  if (armedByHero_ && !tankAI) {
    // The shooter (an opponent hero that left) is gone: the hit deals nothing.
    engine::Debug::LogWarning("BulletAI: the shooting hero is gone, the hit deals nothing");
    DestroySelf();
    return;
  }
  // Decides who finishes the projectile: hero shots go through the hero's hit visuals or a chain,
  // others are destroyed directly.
  const bool heroShot = !b_frmEnemy && tankAI;
  switch (atkID) {
    case kOneEnemy: {
      EnemyAI* e = enemyAI.get();
      if (e) {
        if (moveID == kDropped) {
          // Replaces any range set earlier: a dropped single-target shot hits everything within 2
          // units.
          _boomRange = kDropBlastRange;
          const engine::Vector3 at = transform()->position();
          Boom(at);
          // Boom plays no visuals for a dropped projectile, so a hero's shot adds them here.
          if (heroShot) HitVisuals(at);
          return;
        }
        // The jump comes before the chain because CatapultMove searches around the projectile's
        // own position.
        JumpToTarget();
        SetDeBuff(e);
        SetDamage(targetBoxCollider.get());
        if (!heroShot) {
          DestroySelf();
        } else if (pingpongTrue) {
          // The chain takes over the projectile and destroys it when it ends.
          CatapultMove(targetBoxCollider.get());
        } else {
          // Takes off the fixY offset that arming added to the aim point.
          HitVisuals(hitPositon - GameManager::fixY);
        }
        return;
      }
      // A chain from the spot ends with the projectile, this frame.
      if (pingpongTrue) CatapultMove(nullptr);
      StopCoroutine(pingpong_);
      pingpongRuning = false;
      DestroySelf();
      return;
    }
    case kArea:
      // The point places the visuals; the targets come from GetRangeTarget and _boomRange.
      Boom(savetargetPos);
      return;
    case kHero: {
      if (!target) {
        DestroySelf();
        return;
      }
      JumpToTarget();
      engine::BoxCollider* box = targetBoxCollider.get();
      TankAI* struck = EnemyAI::HeroOf(box);
      // Fallback for when the collider yields no hero: the target's own object is asked.
      if (!struck && target) struck = target->GetComponent<TankAI>();
      SetBuff(struck);
      if (b_isHeal) {
        SetHealing(box);
      } else if (typeID == 1 || typeID == 3 || typeID == 4) {
        // These types end with the buff and its effect and deal no damage.
        if (re_debuffObject && struck) struck->CreatEffect(re_debuffObject, re_debuffLife, struck->transform());
        DestroySelf();
        return;
      } else {
        SetDamage(box);
      }
      if (heroShot)
        HitVisuals(transform()->position());
      else
        DestroySelf();
      return;
    }
    case kBounce: {
      JumpToTarget();
      if (EnemyAI* e = enemyAI.get()) {
        SetDeBuff(e);
        SetDamage(targetBoxCollider.get());
        if (heroShot)
          CatapultMove(targetBoxCollider.get());
        else
          DestroySelf();
        return;
      }
      // With the first enemy gone there is nothing to damage, and the projectile is removed right
      // after the chain call.
      CatapultMove(nullptr);
      StopCoroutine(pingpong_);
      pingpongRuning = false;
      DestroySelf();
      return;
    }
    default:
      engine::Debug::Log("未收到有效atkID");
      return;
  }
}

void BulletAI::ShowOn(EnemyAI* enemy) {
  if (!enemy || !re_debuffObject) return;
  engine::Transform* at = enemy->model ? enemy->model->transform() : enemy->transform();
  enemy->CreatEffect(re_debuffObject->name, re_debuffLife, at, false);
}

void BulletAI::Boom(const engine::Vector3& point) {
  // The second argument picks the side: 0 for shots from enemies, 1 for the others.
  const auto found = GetRangeTarget<engine::BoxCollider>(_boomRange, b_frmEnemy ? 0 : 1);
  // Copied into references because damage to one unit may destroy another before its turn; such
  // entries then read as null.
  std::vector<engine::Ref<engine::BoxCollider>> targets;
  if (found)
    for (engine::BoxCollider* b : *found) targets.emplace_back(b);
  for (const auto& ref : targets) {
    engine::BoxCollider* box = ref.get();
    if (!box) continue;
    if (!b_frmEnemy) {
      EnemyAI* e = box->GetComponent<EnemyAI>();
      if (!e) continue;
      if (in_triggerID > 0 && re_debuffObject) ShowOn(e);
      SetDeBuff(e);
      SetDamage(box);
    } else if (EnemyAI::HeroOf(box)) {
      SetDamage(box);
    }
  }
  if (b_frmEnemy || moveID == kDropped)
    DestroySelf();
  else
    HitVisuals(point);
}

// ---- damage ----

float BulletAI::CutOverDamage() {
  // Worked out for the first target and reused for the rest of a blast. A result of 0 or less is
  // not kept and is asked for again. An enemy shooter takes precedence over a hero.
  if (_damageGo_CutOver <= 0) {
    if (EnemyAI* shooter = shooterEnemy_.get())
      _damageGo_CutOver = shooter->GetDamage(targetBoxCollider.get());
    else if (TankAI* hero = tankAI.get())
      _damageGo_CutOver = hero->GetDamage(enemyAI ? targetBoxCollider.get() : nullptr, *this);
    else
      _damageGo_CutOver = 0;
  }
  return _damageGo_CutOver;
}

float BulletAI::NormalDamage() {
  const float base = CutOverDamage();
  if (!b_huntHalo) return base;
  saveDir = std::min(saveDir, kHunterCap);
  // With buff_hunter_Per 1.5 and saveDir 20 this is 1.5 / 40 * 20 + 0.2 = 0.95. At the cap of 40
  // it would be 1.7 and is cut to 1.5; buff_hunter_MinPer is the lower bound.
  const float a = buff_hunter_Per / kHunterCap * saveDir + kHunterBase;
  const float h = a > buff_hunter_Per ? buff_hunter_Per : a < buff_hunter_MinPer ? buff_hunter_MinPer : a;
  // The carried parts take the factor once per projectile, not once per target.
  if (!hunterApplied_) {
    hunterApplied_ = true;
    _damageGo_dianCi *= h;
    _damageGo_reNeng *= h;
  }
  return h * base;
}

void BulletAI::SetDamage(engine::BoxCollider* box) {
  if (!box) return;
  EnemyAI* e = box->GetComponent<EnemyAI>();
  TankAI* hero = tankAI.get();
  const bool enemyLayer = box->gameObject()->layer == BattleSceneBuilder::kLayerEnemy;
  bool crit = false;
  // Only targets with an EnemyAI roll for a crit; a struck hero takes the plain path below.
  if (e) {
    const int r = engine::Random::Range(1, kCritTotal);
    float modifier = -e->_defenCritP;
    if (zheFenDamageTrue && hero) {
      // At 30% hp or less the modifier rises by 1, which adds at least 100 points to c when
      // _upCritP is not negative. The raised _critDamageP stays on the projectile for its later
      // targets.
      if (e->_allhp > 0 && e->_hp / e->_allhp <= kLowHpShare) {
        hero->RemoveBuffLayer(1);
        _critDamageP += buff_zhenFenAddCritDmgP;
        modifier += 1;
      } else if (modifier >= 1) {
        hero->RemoveBuffLayer(1);
      } else {
        hero->AddBuffLayer(1, 1);
      }
    }
    const int c = static_cast<int>((_crit + modifier) * (1 + _upCritP) * 100);
    const int heap = hero ? hero->_heapCritInt : 0;
    // With _crit 0.25 and no modifiers c is 25, so a roll of 75 or more crits. A heap of 25 lowers
    // that to 50.
    crit = r + c + heap >= kCritTotal;
    // A miss hands c to the hero and a crit hands over -1, so earlier misses can count in later
    // rolls through the heap.
    if (hero) hero->HeapCritIntAdd(crit ? -1 : c);
  }
  if (crit) {
    ++s_crits;
    const float D = NormalDamage() * _critDamageP;
    if (!enemyLayer) {
      if (TankAI* struck = EnemyAI::HeroOf(box)) {
        struck->SetDamage(D, false, _hitRate, false);
        TextBloodManager::AtkTankTextAni(D, struck->model ? struck->model->transform()->position() : struck->transform()->position());
      }
      return;
    }
    e->SetDamage(D, hero, "crit", false);
    // A crit uses one carried part, dianCi before reNeng, while a plain hit deals both.
    const float part = _damageGo_dianCi > 0 ? _damageGo_dianCi : _damageGo_reNeng > 0 ? _damageGo_reNeng : 0;
    // At _critDamageP 2 half of it is 1.0, so the minimum of 1.05 applies; at 3 the factor is 1.5.
    // A part of 100 then deals 105 or 150.
    const float special = std::max(kSpecialCritShare * _critDamageP, kSpecialCritMin) * part;
    if (special > 0) e->SetDamage(special, hero, _damageGo_dianCi > 0 ? "dianciCrti" : "renengCrit", false);
    if (hero) {
      hero->SuckBloodHalo();
      hero->Buff_FrmCrit(D + special);
      if (_talentBuff_BaoLieBenN > 0) hero->TalentBuffAtk_BLBenNeng(false);
    }
    if (buff_critAdd_Damage > 0) ExtraCritHit(e, D + special);
    if (hero && b_critAtkOterOne) hero->Call_Skill_CritAtkOther();
    return;
  }
  // Must come before the carried parts are read below, because NormalDamage applies the hunter
  // factor to them.
  const float D = NormalDamage();
  if (!enemyLayer || !e) {
    if (TankAI* struck = EnemyAI::HeroOf(box)) struck->SetDamage(D, false, _hitRate, false);
    return;
  }
  // A normal attack is passed on even with 0 damage; a skill without damage leaves only its
  // carried parts and effects.
  if (in_triggerID == 0)
    e->SetDamage(D, hero, "normal", false);
  else if (D > 0)
    e->SetDamage(D, hero, "skill", false);
  if (_damageGo_dianCi > 0) e->SetDamage(_damageGo_dianCi, hero, "dianci", false);
  if (_damageGo_reNeng > 0) e->SetDamage(_damageGo_reNeng, hero, "reneng", false);
  if (hero) hero->SuckBloodHalo();
  if (in_triggerID > 0 && re_debuffObject) ShowOn(e);
}

void BulletAI::ExtraCritHit(EnemyAI* e, float amount) {
  const TankAI* hero = tankAI.get();
  // A chance of 0.2 with _upTriSkillPer 0.5 becomes 0.3.
  const float chance = buff_critAddTrigger_Per * (1 + (hero ? hero->_upTriSkillPer : 0));
  // Written as a negated comparison, so a chance that is not a number gives no extra hit.
  if (!(engine::Random::value() <= chance)) return;
  const float hit = buff_critAdd_Damage * amount;
  e->SetDamage(hit, tankAI.get(), "normal", false);
  const engine::Vector3 at = e->model ? e->model->transform()->position() : e->transform()->position();
  TextBloodManager::BloodTextAni(hit, LG::St("L_linggct"), at);
}

void BulletAI::SetHealing(engine::BoxCollider* box) {
  TankAI* struck = EnemyAI::HeroOf(box);
  if (!struck) return;
  // The last two bonuses count only when positive, whereas a negative _upHeal reduces the healing.
  const float k = 1 + _upHeal + (_devBuff_HealJHQ > 0 ? _devBuff_HealJHQ : 0) + (_upHealDamage > 0 ? _upHealDamage : 0);
  // With 1000 maximum hp, a share of 0.1, a flat 50 and k 1.2 this heals 50 + 120 = 170. The flat
  // part is not scaled by k.
  const float heal = buff_healTargetHp_Per > 0 ? buff_healTargetHp_Int + k * struck->AllHp() * buff_healTargetHp_Per
                                               : k * NormalDamage();
  struck->SetHeal(heal);
}

// ---- bounce chain ----

void BulletAI::CatapultMove(engine::BoxCollider* from) {
  std::vector<engine::Ref<engine::BoxCollider>> list;
  const engine::Vector3 here = transform()->position();
  for (float radius : kBounceRadii) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, radius)) {
      if (c->isTrigger || !c->gameObject()->CompareTag("Enemy")) continue;
      auto* box = c->GetComponent<engine::BoxCollider>();
      if (!box || box == from) continue;
      // Each larger sphere contains the smaller ones, so without this check near enemies would be
      // listed several times.
      bool listed = false;
      for (const auto& e : list) listed = listed || e.get() == box;
      if (!listed) list.emplace_back(box);
    }
  }
  if (EnemyAI* e = enemyAI.get(); e && GameManager::gameManager) {
    if (pingpongNoDown)
      GameManager::gameManager->CreatEffect("Effect/EF_hit_tansheLl", kBounceEffectLife, e->transform()->position(), false);
    else
      GameManager::gameManager->CreatEffect("Effect/EF_hit_tanshe", kBounceEffectLife, here, false);
  }
  if (list.empty()) {
    DestroySelf();
    return;
  }
  // The handle is kept so that Atk can stop a chain whose projectile ends at once.
  pingpong_ = StartCoroutine(PingPongAtk(std::move(list), pingpongNoDown ? kHopsNoDecay : kHopsDecay));
}

// Takes the list by value, because the coroutine keeps using its data after CatapultMove has
// returned.
engine::Routine BulletAI::PingPongAtk(std::vector<engine::Ref<engine::BoxCollider>> list, int count) {
  std::vector<engine::Ref<engine::BoxCollider>> hops;
  for (const auto& c : list) {
    if (static_cast<int>(hops.size()) >= count - 1) break;
    if (c) hops.push_back(c);
  }
  const engine::Vector3 here = transform()->position();
  const char* path = pingpongNoDown ? "Bullet/Trail_lingDong" : "Bullet/Trail_tansheJu";
  const engine::Vector3 at = pingpongNoDown ? here - GameManager::setX : here;
  engine::Ref<SmearMove> trail;
  if (auto tmpl = UIManager::GetBulletPrefab(path)) {
    if (engine::GameObject* go = engine::Templates::Instantiate(tmpl, at, engine::Quaternion::identity())) {
      if (auto* b = go->GetComponent<BulletAI>()) b->tankAI = tankAI;
      trail = go->GetComponent<SmearMove>();
    }
  }
  if (SmearMove* s = trail.get()) {
    // The waypoints follow the order of hops, which lets the trail's _index tell which enemy has
    // been reached.
    for (const auto& h : hops) s->waypoints.emplace_back(h->transform());
    s->_disMin = kTrailReach;
    s->b_iAmSkill = true;
    s->_deadLife = kTrailLinger;
    s->_speed = (1 + _runSpeedUp) * pingpongSpeed * kTrailSpeedShare;
  }
  pingpongRuning = true;
  // Starts from the armed damage, not from NormalDamage, so neither the crit nor the hunter factor
  // carries into the chain.
  float d = _allDamage;
  const TankAI* hero = tankAI.get();
  // Both values are copied before the first wait, since the hero may be gone by a later hop.
  const ZhuDamage zhu = hero ? hero->receivedTankData.zhu : ZhuDamage::WuLi;
  const int chKey = hero ? hero->chKey : -1;
  for (std::size_t i = 0; i < hops.size(); ++i) {
    // Looks the enemy up anew on each call, because it can be destroyed while the coroutine waits.
    auto enemyOf = [&hops, i]() -> EnemyAI* { return hops[i] ? hops[i]->GetComponent<EnemyAI>() : nullptr; };
    while (trail && trail->_index <= static_cast<int>(i) && enemyOf()) co_await engine::NextFrame{};
    EnemyAI* e = enemyOf();
    // A lost enemy or trail ends the whole chain; the remaining hops are not tried.
    if (!e || !trail) break;
    if (pingpongNoDown) {
      e->SetCutHuJia_SetDamage(d, zhu, chKey, true);
    } else {
      // The change compounds from hop to hop: 100 with a factor of -0.3 deals 70, then 49, and
      // never less than 1.
      d = std::max(d * (1 + buff_pingpong_float), 1.0f);
      e->SetCutHuJia_SetDamage(d, zhu, chKey, false);
    }
    SetDeBuff(e);
    if (GameManager::gameManager)
      GameManager::gameManager->CreatEffect(pingpongNoDown ? "Effect/EF_hit_tansheLl" : "Effect/EF_hit_tanshe",
                                            kHopEffectLife, e->transform()->position(), false);
  }
  pingpongRuning = false;
  list.clear();
  DestroySelf();
}
