// The ship's salvo clock, its choice of points and each shell's warning and blast.
#include "battle/enemies/Ship_EnemyBoom.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
// Of 1000 full hp an enemy loses 100 + 300 = 400, a hero 150 on the ground and 450 off it.
constexpr float kEnemyShare = 0.1f, kEnemyFlat = 300;
constexpr float kGroundHeroShare = 0.15f, kTableHeroShare = 0.45f;
}  // namespace

// The clock restarts even when the wave allows no shell, so the next chance comes a full period
// later.
void Ship_EnemyBoom::Update() {
  _time += engine::Time::deltaTime();
  if (_time <= _maxTime) return;
  _time = 0;
  Boom(BoomCount());
}

int Ship_EnemyBoom::BoomCount() {
  if (!EnemyOpen::me) return 0;
  const int wave = EnemyOpen::me->_waveNow;
  // Waves 0 and 1 bring no shell, 2 and 3 one, 4 and 5 two, and from 6 on three.
  if (wave < 2) return 0;
  if (wave < 4) return 1;
  if (wave < 6) return 2;
  return 3;
}

void Ship_EnemyBoom::Boom(int count) {
  if (count <= 0 || points.empty()) return;
  selects.clear();
  // Drawing "until a new point" never ends once every point is taken.
  count = std::min(count, static_cast<int>(points.size()));
  for (int i = 0; i < count; ++i) {
    engine::Transform* p = nullptr;
    // Redraws until the point is new to this salvo; the cap above leaves a free one as long as the
    // points differ.
    do {
      p = points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    } while (std::find(selects.begin(), selects.end(), p) != selects.end());
    selects.push_back(p);
    StartCoroutine(ShellIE(p, engine::Random::Range(0.0f, kMaxShellDelay)));
  }
}

// With a delay of 1.5 s the marker shows at about 1.5 and the blast falls at 9; the marker lasts
// until 11.5, the effect until 13.5. MarkAt and Hit both return on a point that has gone.
engine::Routine Ship_EnemyBoom::ShellIE(engine::Ref<engine::Transform> point, float delay) {
  co_await engine::WaitForSeconds(delay);
  MarkAt(ef_tipCach, point, kTipLife);
  co_await engine::WaitForSeconds(kWarnToBlast);
  Hit(point);
  MarkAt(ef_boomCach, point, kBoomLife);
}

void Ship_EnemyBoom::MarkAt(const engine::Asset<engine::Template>& cach, const engine::Transform* point, float life) {
  if (!cach || !point) return;
  engine::GameObject* copy = engine::Templates::Instantiate(cach, transform());
  if (!copy) return;
  // The copy hangs under the ship, so this meets the point when the point is placed in the ship's
  // frame too.
  copy->transform()->localPosition = point->localPosition;
  copy->SetActive(true);
  engine::Object::Destroy(copy, life);
}

void Ship_EnemyBoom::Hit(const engine::Transform* point) {
  if (!point) return;
  std::vector<engine::BoxCollider*> struck;
  for (engine::Collider* c : engine::Physics::OverlapSphere(point->position(), kBlastRadius)) {
    const int layer = c->gameObject()->layer;
    if (c->isTrigger || (layer != BattleSceneBuilder::kLayerEnemy && layer != BattleSceneBuilder::kLayerTank)) continue;
    if (auto* box = c->gameObject()->GetComponent<engine::BoxCollider>()) struck.push_back(box);
  }
  // References: a blast may end a unit, and the next entry must not read it freed.
  std::vector<engine::Ref<engine::BoxCollider>> targets(struck.begin(), struck.end());
  for (const auto& box : targets) {
    if (!box) continue;
    if (box->gameObject()->layer == BattleSceneBuilder::kLayerEnemy) {
      if (EnemyAI* e = box->GetComponent<EnemyAI>()) {
        e->SetDamage(e->_allhp * kEnemyShare + kEnemyFlat, nullptr, "normal", false);
        continue;
      }
    }
    // An enemy-layer box without an EnemyAI falls through to here and is passed over.
    if (box->gameObject()->layer != BattleSceneBuilder::kLayerTank) continue;
    if (TankAI* hero = box->GetComponent<TankAI>())
      hero->SetDamage(hero->AllHp() * (hero->PlaceInGround() ? kGroundHeroShare : kTableHeroShare), false, 0, false);
  }
}
