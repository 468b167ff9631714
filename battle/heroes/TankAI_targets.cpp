// What a placed hero knows of its surroundings: the lists kept from its range
// sphere's trigger callbacks, the firing line, sector and counts, facing and
// taunt. Entries are weak links: a unit returned to the pool or destroyed
// leaves through the exit callback, and a link that died reads as missing.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

using List = std::vector<engine::Ref<engine::BoxCollider>>;

// Compares object identity; callers pass a live collider, so a dead link in the list cannot match
// it.
bool Listed(const List& list, const engine::Collider* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& e) { return e.get() == c; });
}

// Removes the first occurrence; true when there was one.
bool RemoveOnce(List& list, const engine::Collider* c) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      list.erase(it);
      // Returning right after the erase matters, because the iterator is no longer valid.
      return true;
    }
  }
  return false;
}

bool Holds(const EnemyAI* enemy, const engine::BoxCollider* mine) {
  // Without the null test on mine, a dead link in listTank would compare equal to a missing
  // collider.
  if (!enemy || !mine) return false;
  return std::any_of(enemy->listTank.begin(), enemy->listTank.end(), [mine](const auto& t) { return t.get() == mine; });
}

float TimeScaleOr1() {
  const float s = engine::Time::timeScale();
  // Callers divide by this value, so a paused game with scale 0 must not reach them.
  return s > 0 ? s : 1;
}

}  // namespace

// ---- range volume ----

void TankAI::OnTriggerEnter(engine::Collider* other) {
  // A hidden hero takes in nothing, while OnTriggerExit still removes entries in that state.
  if (!other || IAmHideTank()) return;
  auto* box = dynamic_cast<engine::BoxCollider*>(other);
  if (EnemyInRange(other)) {
    if (box) enemylist.emplace_back(box);
    // Comes after the listing because ToTaunt walks enemylist and would otherwise miss the
    // newcomer.
    FirstTaunt();
    RangeEnemyCountRefresh();
  }
  if (TankInRange(other) && box && !Listed(tankList, box)) tankList.emplace_back(box);
  if (GroundInRange(other) && box) groundBoxList.emplace_back(box);
}

void TankAI::OnTriggerExit(engine::Collider* other) {
  if (!other) return;
  // No admission test here: what was listed on entry leaves on exit, whatever
  // its distance or state has become since.
  if (RemoveOnce(enemylist, other)) RangeEnemyCountRefresh();
  RemoveOnce(tankList, other);
  RemoveOnce(groundBoxList, other);
}

// Without a myMapCube no enemy is admitted, so a hero that is not on a cube keeps an empty list.
// The EnemyAI test turns away other objects on the enemy layer.
bool TankAI::EnemyInRange(const engine::Collider* c) const {
  return c && c->gameObject()->layer == BattleSceneBuilder::kLayerEnemy && !c->isTrigger && TankAI::EnemyOfCollider(c) &&
         static_cast<bool>(myMapCube);
}

// Partners matter only to the two jobs named here and to a hero with the halo buff; others never
// fill tankList.
bool TankAI::TankInRange(const engine::Collider* c) const {
  return c && c->gameObject()->layer == BattleSceneBuilder::kLayerTank && !c->isTrigger &&
         (myjob == Job::zhiYi || myjob == Job::zhiBu || buff_chuNuHalo);
}

bool TankAI::GroundInRange(const engine::Collider* c) const {
  if (!b_serchGound || !c || c->isTrigger || !c->gameObject()->CompareTag(sNpcGround)) return false;
  // The distance is at least 10 whatever the hero's radius: 6 gives 10, 14 gives 14.
  const float limit = std::max(10.0f, _radiusSave);
  return (c->transform()->position() - transform()->position()).magnitude() < limit;
}

bool TankAI::TargetIsTank(const engine::Collider* c) const {
  return c && c->gameObject()->layer == BattleSceneBuilder::kLayerTank;
}

bool TankAI::TargetIsEnemy(const engine::Collider* c) const {
  return c && c->gameObject()->layer == BattleSceneBuilder::kLayerEnemy;
}

bool TankAI::TargetIsFlyEnemy(const engine::Collider* c) const {
  if (!TargetIsEnemy(c)) return false;
  const EnemyAI* e = TankAI::EnemyOfCollider(c);
  return e && e->runMode == RunMode::Fly;
}

void TankAI::FirstTaunt() {
  if (PlaceInGround()) ToTaunt();
}

void TankAI::RangeEnemyCountRefresh() {
  // This is the raw list size, so a dead link not yet removed still counts towards the four buffs.
  const int n = static_cast<int>(enemylist.size());
  Buff_RangeEnemyUpDefen(n);
  TalentBuffSkill_CaiJue(n);
  Buff_RangeEnemyUpNormalDamage(n);
  Buff_RangeEnemyUpSkillPer(n);
}

void TankAI::UpdateList(List& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e; }), list.end());
}

void TankAI::FixTargetList() {
  // Sweeps only when the first entry has died. Dead links further back can remain, so code that
  // reads past the front must test each entry.
  if (!targetlist.empty() && !targetlist.front()) UpdateList(targetlist);
}

// Looks at the front alone: a dead first link reads as no enemy even if live ones follow.
bool TankAI::B_HaveEnemyInMyRange() const { return !enemylist.empty() && enemylist.front(); }

bool TankAI::HaveEnemyOrIsBuff() const {
  // This line is tested before AlwaysUseSkill, so once no enemy life is left it holds back even
  // skills that need no target.
  if (_myLine == 24 && EnemyOpen::_enemyLife <= 0) return false;
  if (AlwaysUseSkill()) return true;
  return B_HaveEnemyInMyRange();
}

// ---- firing line, sector and counts ----

void TankAI::GetLineRangeEnemy() {
  inLineEnemList.clear();
  engine::Transform* m = myModelTransform ? myModelTransform.get() : transform();
  // Ray height used when no enemy is in range to aim at.
  engine::Vector3 offset = v3Fix08;
  if (B_HaveEnemyInMyRange()) {
    const EnemyAI* e = TankAI::EnemyOfCollider(enemylist.front().get());
    const engine::Transform* at = e && e->hitPosition ? e->hitPosition.get() : enemylist.front()->transform();
    // Lifts or lowers the ray to 1 above the first enemy's hit point: model at height 0 and hit
    // point at 2 give an offset of 3. The direction stays the model's forward.
    offset = engine::Vector3(0, at->position().y - m->position().y + 1, 0);
  }
  const int mask = engine::LayerMask::GetMask({"Enemy"});
  const engine::Ray ray(m->position() + offset, m->forward());
  // The ray reaches 1 beyond the radius, and the hits are kept in the order the query returns
  // them.
  for (const auto& hit : engine::Physics::RaycastAll(ray, _radiusSave + 1, mask)) {
    if (!hit.collider) continue;
    if (auto* box = hit.collider->GetComponent<engine::BoxCollider>()) inLineEnemList.emplace_back(box);
  }
}

bool TankAI::SectorAttack(const engine::Transform* target, float angle, float radius) const {
  const engine::Transform* m = myModelTransform ? myModelTransform.get() : transform();
  return GameManager::SectorAttack(target, m, angle, radius);
}

int TankAI::GetRangeCount(float _range, int type) const {
  int n = 0;
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), _range)) {
    if (c->isTrigger) continue;
    // Type 0 counts heroes, 1 enemies and 2 flying enemies; any other type gives 0. Colliders are
    // counted, not units.
    if ((type == 0 && TargetIsTank(c)) || (type == 1 && TargetIsEnemy(c)) || (type == 2 && TargetIsFlyEnemy(c))) ++n;
  }
  return n;
}

// ---- facing ----

void TankAI::LookAtTargetUpdate() {
  if (b_freeze || b_iAmHideTank || _hp <= 0 || receivedTankData.b_isNotAtk) return;
  _lookTime += engine::Time::fixedDeltaTime();
  // The wait shrinks with game speed: at scale 1 _lookTimeMax is divided by 0.8, at scale 2 by
  // 1.6.
  if (_lookTime <= _lookTimeMax * 1 / (TimeScaleOr1() * 0.8f)) return;
  _lookTime = 0;
  engine::Transform* m = myModelTransform.get();
  if (targetLong) {
    // The enemy stored in atkMeTarget takes precedence over the distance search.
    if (atkMeTarget) {
      GameManager::LookAtTarget(m, atkMeTarget->transform(), true);
    } else if (auto* far = GameManager::GetLongDisTarget(transform(), targetlist, enemylist)) {
      GameManager::LookAtTarget(m, far->transform(), true);
    }
    return;
  }
  // A line weapon faces the front of targetlist even when oneTarget is set, since its shots follow
  // the model's forward.
  if (weaAtkMode == AttackMode::inLine) {
    NorMomalLook();
  } else if (oneTarget && oneTarget != myNoOnBoxC) {
    GameManager::LookAtTarget(m, oneTarget->transform(), true);
  } else {
    NorMomalLook();
  }
}

void TankAI::NorMomalLook() {
  // myNoOnBoxC at the front counts as no target, and the model keeps its direction.
  if (targetlist.empty() || !targetlist.front() || targetlist.front() == myNoOnBoxC) return;
  engine::Transform* to = atkMeTarget ? atkMeTarget->transform() : targetlist.front()->transform();
  GameManager::LookAtTarget(myModelTransform.get(), to, true);
}

void TankAI::LookAtPartnerTank(int _tankListID) {
  // The index comes from a search over partners and may be negative or out of date, so both ends
  // are checked.
  if (tankList.empty() || _tankListID < 0 || _tankListID >= static_cast<int>(tankList.size())) return;
  if (!tankList[_tankListID] || IAmHideTank()) return;
  GameManager::LookAtTarget(myModelTransform.get(), tankList[_tankListID]->transform(), true);
}

// ---- taunt ----

void TankAI::UPTaunt() {
  _timerTaunt += engine::Time::fixedDeltaTime();
  // At scale 3 the hero tries every 0.5 instead of every 1.5, which keeps the pace in step with
  // game speed.
  if (_timerTaunt > 1.5f / TimeScaleOr1()) {
    if (PlaceInGround()) ToTaunt();
    _timerTaunt = 0;
  }
}

void TankAI::ToTaunt() {
  if (!PlaceInGround()) return;
  attackMeCountIsMax = AttackMeCountMax();
  if (attackMeCountIsMax) return;
  engine::Transform* m = myModelTransform ? myModelTransform.get() : transform();
  for (std::size_t i = 0; i < enemylist.size(); ++i) {
    // Each ForceToTaunt can use up a place, so the limit is tested again from the second enemy on;
    // the first is covered by the test above.
    if (i > 0 && AttackMeCountMax()) break;
    EnemyAI* e = TankAI::EnemyOfCollider(enemylist[i].get());
    if (!e || e->_hp <= 0 || e->b_iAmDead) continue;
    if (!GameManager::InMyDir(m, e->transform(), _radiusSave)) continue;
    ForceToTaunt(e);
  }
}

bool TankAI::AttackMeCountMax() const { return AttackMeCount() >= _attackMeCount; }

void TankAI::ForceToTaunt(EnemyAI* enemyAi) {
  // An enemy that already has a hero in listTank is left alone, so a taunt never pulls it off
  // another hero.
  if (!enemyAi || !enemyAi->listTank.empty()) return;
  enemyAi->listTank.emplace_back(myCollider.get());
  // Called after the hero is listed, so that the search can find it.
  enemyAi->ToSearchTank();
  engine::Debug::Log(gameObject()->name() + " draws " + enemyAi->gameObject()->name());
}

void TankAI::ForceTuantOne() {
  for (const auto& c : enemylist) {
    if (!c) continue;
    if (EnemyAI* e = TankAI::EnemyOfCollider(c.get())) ForceToTaunt(e);
    // Stops after the first live entry, whether or not it could be drawn.
    return;
  }
}

void TankAI::ForceRemoveTaunt() {
  for (const auto& c : enemylist) {
    EnemyAI* e = c ? TankAI::EnemyOfCollider(c.get()) : nullptr;
    // Enemies not holding this hero keep their state and are not sent searching again.
    if (!e || !Holds(e, myCollider.get())) continue;
    e->ResetGetPont();
    RemoveOnce(e->listTank, myCollider.get());
    e->ToSearchTank();
  }
}

bool TankAI::AttakMeCountMaxAndAllIsAtking() const {
  if (!AttackMeCountMax()) return false;
  int taken = 0;
  if (enemyPoint && gameManager) {
    const float x = gameManager->moveTo5000.x;
    // A slot counts as taken when its local x equals the marker exactly; a value that is merely
    // close does not.
    for (engine::Transform* slot : enemyPoint->children())
      if (slot->localPosition.x == x) ++taken;
  }
  return taken >= _attackMeCount;
}

int TankAI::AttackMeCount() const {
  int n = 0;
  // Counts within enemylist only; an enemy that holds this hero but has left the range is not
  // included.
  for (const auto& c : enemylist)
    if (c && Holds(TankAI::EnemyOfCollider(c.get()), myCollider.get())) ++n;
  return n;
}

void TankAI::RemoveMeFromEnemy() {
  List kept;
  for (auto& c : enemylist) {
    if (!c) {
      kept.push_back(c);
      continue;
    }
    EnemyAI* e = TankAI::EnemyOfCollider(c.get());
    if (e && Holds(e, myCollider.get())) {
      RemoveOnce(e->listTank, myCollider.get());
      kept.push_back(c);
    }
  }
  enemylist = std::move(kept);
}

bool TankAI::EnemyTargetToMe() const {
  if (!gameManager) return false;
  for (const auto& c : gameManager->GetRangeTarget(transform(), GameManager::_tauntRange, 1)) {
    const EnemyAI* e = TankAI::EnemyOfCollider(c.get());
    // Only the front of listTank counts: an enemy with this hero further back is targeting someone
    // else. The search goes through GameManager and does not depend on enemylist.
    if (e && e->_hp > 0 && !e->listTank.empty() && e->listTank.front() == myCollider) return true;
  }
  return false;
}

bool TankAI::EnemyOneIsAttaking() const {
  if (enemylist.empty() || !enemylist.front()) return false;
  const EnemyAI* e = TankAI::EnemyOfCollider(enemylist.front().get());
  // True as soon as the first enemy holds any hero, not necessarily this one.
  return e && !e->listTank.empty();
}
