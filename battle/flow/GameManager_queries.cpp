// Spatial and target queries of the battle controller shared by heroes,
// enemies, area effects and map cells. Pure reads except the enemy push.
#include <cmath>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

// Scales a range before InMyDir compares it with a squared distance: a range of 3 gives 19.8,
// which is about 4.45 units.
constexpr float kReachFactor = 6.6f;
constexpr float kPushReach = 3;
// Upper limit for the nearest search: units 30 or more away do not win, and with none closer the
// first present entry is returned. Distances listed as 40 then 35 give the one at 40.
constexpr float kNearStart = 30;
constexpr float kFarStart = 0;
constexpr float kLineLength = 10;
constexpr float kLineRaiseOverTarget = 1.5f;
constexpr float kLineRaiseAlone = 0.8f;
// Slope of the ramps between the plateaus: 45 degrees times 0.022 is 0.99, so a ramp meets the
// plateau at 1 almost without a jump.
constexpr float kBehindSlope = 0.022f;

engine::BoxCollider* FirstPresent(const GameManager::TargetList& list) {
  for (const auto& c : list)
    if (c) return c.get();
  return nullptr;
}

// One walk with a running best; the first of equal entries wins. Nothing
// beating the start value gives the first present entry: a removed unit at the
// head of the list must never be handed to a caller.
template <class Better>
engine::BoxCollider* Pick(const engine::Vector3& origin, const GameManager::TargetList& list, float start,
                          Better better) {
  engine::BoxCollider* best = nullptr;
  float bestDis = start;
  for (const auto& c : list) {
    if (!c) continue;
    const float d = (c->transform()->position() - origin).magnitude();
    if (better(d, bestDis)) {
      bestDis = d;
      best = c.get();
    }
  }
  return best ? best : FirstPresent(list);
}

bool Farther(float d, float best) { return d > best; }
bool Nearer(float d, float best) { return d < best; }

// Takes degrees from 0 to 360 and gives a factor from -1 to 1, a rough minus sine: 20 gives -0.44,
// 90 gives -1 and 200 gives 0.44.
float XFactor(float b) {
  if (b >= 0 && b < 45) return -kBehindSlope * b;
  if (b >= 45 && b < 135) return -1;
  if (b >= 135 && b < 180) return -kBehindSlope * (180 - b);
  if (b >= 180 && b < 225) return kBehindSlope * (b - 180);
  if (b >= 225 && b < 315) return 1;
  return kBehindSlope * (360 - b);
}

// The matching rough minus cosine: 0 gives -1, 60 gives -0.66, 90 gives 0 and 180 gives 1. The
// last return serves 315 to 360.
float ZFactor(float a) {
  if (a >= 0 && a < 45) return -1;
  if (a >= 45 && a < 90) return -kBehindSlope * (90 - a);
  if (a >= 90 && a < 135) return kBehindSlope * (a - 90);
  if (a >= 135 && a < 225) return 1;
  if (a >= 225 && a < 315) return kBehindSlope * (270 - a);
  return -1;
}

// Half a turn, kept within 0 to 360: 200 gives 20, and 180 gives 360, which both factor functions
// take in their last branch.
float TurnHalf(float angle) { return angle > 180 ? angle - 180 : angle + 180; }

}  // namespace

bool GameManager::InMyDir(const engine::Transform* me, const engine::Transform* target, float _atkDir) {
  if (!me || !target) return false;
  return (target->position() - me->position()).sqrMagnitude() < _atkDir * kReachFactor;
}

float GameManager::GetDir(const engine::Transform* start, const engine::Transform* target) {
  if (!start || !target) return 0;
  return (target->position() - start->position()).magnitude();
}

engine::Vector3 GameManager::ForwardPos(const engine::Transform* target, float _distance) {
  if (!target) return {};
  return target->TransformPoint(engine::Vector3(0, 0, _distance));
}

void GameManager::DirSmallPushEnemyOutMyRange(engine::Transform* tankTs, engine::Transform* EnmeyTs) {
  // InMyDir is false for a null on either side, so it also guards the uses of EnmeyTs below.
  if (!InMyDir(tankTs, EnmeyTs, kPushReach)) return;
  auto* enemy = EnmeyTs->GetComponent<EnemyAI>();
  if (enemy) enemy->stopMove = true;
  // The enemy is moved along its own facing, whatever side tankTs is on, and CheckHaveAtkTarget
  // runs after the move.
  EnmeyTs->SetPosition(ForwardPos(EnmeyTs, kPushReach));
  if (enemy) enemy->CheckHaveAtkTarget();
}

// The enemylist serves only when targetlist is empty; a targetlist whose entries are all gone
// gives null, not the fallback.
engine::BoxCollider* GameManager::GetLongDisTarget(const engine::Transform* tankTs, const TargetList& targetlist,
                                                   const TargetList& enemylist) {
  if (targetlist.empty()) return FirstPresent(enemylist);
  if (!tankTs) return FirstPresent(targetlist);
  return Pick(tankTs->position(), targetlist, kFarStart, Farther);
}

engine::BoxCollider* GameManager::GetNearDisTarget(const engine::Transform* tankTs, const TargetList& targetlist,
                                                   const TargetList& enemylist) {
  if (targetlist.empty()) return FirstPresent(enemylist);
  if (!tankTs) return FirstPresent(targetlist);
  return Pick(tankTs->position(), targetlist, kNearStart, Nearer);
}

engine::BoxCollider* GameManager::GetLongDisTarget(const TargetList& targetList) const {
  return Pick(transform()->position(), targetList, kFarStart, Farther);
}

engine::BoxCollider* GameManager::GetNearDisTarget(const TargetList& targetList) const {
  return Pick(transform()->position(), targetList, kNearStart, Nearer);
}

// Distances must exceed 0, so currentObject itself, or a cell at its very position, is not chosen;
// with nothing else the result is null.
engine::Transform* GameManager::FindFarthestTransform(const std::vector<engine::Transform*>& mapCubeList,
                                                      const engine::Transform* currentObject) {
  if (!currentObject) return nullptr;
  engine::Transform* best = nullptr;
  float bestDis = kFarStart;
  for (engine::Transform* t : mapCubeList) {
    if (!t) continue;
    const float d = GetDir(currentObject, t);
    if (d > bestDis) {
      bestDis = d;
      best = t;
    }
  }
  return best;
}

GameManager::TargetList GameManager::GetRangeTarget(const engine::Transform* my, float _range, int type) const {
  if (!my) return {};
  return GetRangeTarget(my->position(), _range, type);
}

// Type 1 asks for the enemy layer and type 0 for the tank layer; another value leaves layer at -1
// and gives an empty list.
GameManager::TargetList GameManager::GetRangeTarget(const engine::Vector3& point, float _range, int type) const {
  TargetList out;
  int layer = -1;
  if (type == 1) layer = BattleSceneBuilder::kLayerEnemy;
  if (type == 0) layer = BattleSceneBuilder::kLayerTank;
  if (layer < 0) return out;
  // Only the wanted layer's solid colliders: the query skips the rest before any shape work.
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(point, _range, 1 << layer, engine::QueryTriggerInteraction::Ignore)) {
    if (c->gameObject()->layer != layer || c->isTrigger) continue;
    auto* box = dynamic_cast<engine::BoxCollider*>(c);
    if (!box) continue;
    // A box found before is skipped, so a caller walking the list meets it once.
    bool listed = false;
    for (const auto& e : out) listed = listed || e == box;
    if (!listed) out.emplace_back(box);
  }
  return out;
}

GameManager::TargetList GameManager::GetLineRangeEnemy(const TargetList& targetList,
                                                       const engine::Transform* myTransform,
                                                       const std::string& getMask) const {
  TargetList out;
  if (!myTransform) return out;
  engine::Vector3 origin = myTransform->position();
  // With a first target the ray starts at the target's height plus 1.5: own y 1 and target y 3
  // give 1 + (3 - 1) + 1.5 = 4.5. Without one it starts 0.8 above myTransform.
  if (!targetList.empty() && targetList.front())
    origin.y += targetList.front()->transform()->position().y - myTransform->position().y + kLineRaiseOverTarget;
  else
    origin.y += kLineRaiseAlone;
  const int mask = engine::LayerMask::GetMask({getMask});
  for (const auto& hit : engine::Physics::RaycastAll(engine::Ray(origin, myTransform->forward()), kLineLength, mask)) {
    if (!hit.collider) continue;
    if (auto* box = hit.collider->GetComponent<engine::BoxCollider>()) out.emplace_back(box);
  }
  return out;
}

// The angle is the full opening: 90 covers 45 degrees to either side of my forward.
bool GameManager::SectorAttack(const engine::Transform* target, const engine::Transform* my, float angle,
                               float radius) {
  if (!target || !my) return false;
  const engine::Vector3 d = target->position() - my->position();
  const engine::Vector3 f = my->forward();
  float dot = engine::Vector3::Dot(d.normalized(), f.normalized());
  // Rounding can put the dot product just outside -1 to 1, where acos gives NaN and the test below
  // would fail.
  dot = dot > 1 ? 1 : (dot < -1 ? -1 : dot);
  const float degrees = std::acos(dot) * 57.29578f;
  return degrees < angle * 0.5f && d.magnitude() < radius;
}

engine::BoxCollider* GameManager::GetInBattleLongDisEnemy(const engine::Transform* tankTs) const {
  if (allEnemys.empty() || !tankTs) return nullptr;
  engine::BoxCollider* best = nullptr;
  float bestDis = kFarStart;
  for (const auto& e : allEnemys) {
    if (!e || e->b_iAmHide) continue;
    engine::BoxCollider* body = e->MyBox();
    if (!body) continue;
    const float d = GetDir(tankTs, e->transform());
    if (d > bestDis) {
      bestDis = d;
      best = body;
    }
  }
  if (best) return best;
  // The first enemy's body even when hidden; a removed first enemy gives the first live one.
  for (const auto& e : allEnemys)
    if (e) return e->MyBox();
  return nullptr;
}

engine::Vector3 GameManager::GetBehindV3(const engine::GameObject* model, const engine::Transform* toward,
                                         float _dir) const {
  if (!model) return {};
  const engine::Transform* from = toward ? toward : model->transform();
  const engine::Vector3 e = from->localEulerAngles();
  float b = e.x, a = e.y;
  if (toward) {
    b = TurnHalf(b);
    a = TurnHalf(a);
  }
  // Works in the parent's space, from local position and angles. With _dir 2 and a y angle of 0
  // the z offset is -2; when toward is given, the half turn makes it 2.
  return model->transform()->localPosition + engine::Vector3(XFactor(b) * _dir, 0, ZFactor(a) * _dir);
}
