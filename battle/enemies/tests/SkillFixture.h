#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "data/PassiveSkillDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"

namespace enemy_skill_testing {

// A hero that records the debuffs enemy skills hand it.
class SpyHero : public TankAI {
 public:
  struct Call {
    std::string name;
    float a = 0, b = 0;
  };
  std::vector<Call> calls;
  void Call_DeBuff_Frezz(float duration, bool b_force) override {
    calls.push_back({"freeze", duration, b_force ? 1.0f : 0.0f});
  }
  void Call_DeBuff_Stun(float duration) override { calls.push_back({"stun", duration, 0}); }
  void Call_DeBuff_LoseEye(float float_, float duration) override { calls.push_back({"loseEye", float_, duration}); }
};

// The small battle field of the flow tests with its bars, nineteen enemy
// lines (line i walks at speed 1 and has 100 hp) and a skill table the test fills.
class SkillTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    std::vector<EnemyDataClass> rows;
    for (int i = 0; i < 19; ++i) {
      EnemyDataClass e;
      e.prefab = "Character/M_Unit_00";
      e._hp = 100;
      e._moveSpeed = 1;
      e._damageWL = 40;
      e._damageYS = 30;
      e._defenYS = 20;
      e._range = 2;
      e._rateTime = 1.5f;
      rows.push_back(e);
    }
    save_->dataEnemyM = battle_flow_testing::Holder<EnemyDataClassObject>(rows);
    Begin();
    EnemyTemplates::AttachToBattleUi(gm_);
    pool_ = platform::PoolManager::Get("battlePool");
    engine::Time::SetTimeScale(1);
    SetSkills({});
  }

  struct SkillRow {
    int type;
    float f;
    int n;
    std::string face;
  };
  // Skill ids 1.. are the given rows; id 0 is an empty row.
  void SetSkills(const std::vector<SkillRow>& given) {
    std::vector<PassiveSkillDataClass> rows(1);
    for (const SkillRow& g : given) {
      PassiveSkillDataClass r{};
      r._typeID = g.type;
      r._float = g.f;
      r._int = g.n;
      r.face = g.face;
      rows.push_back(r);
    }
    save_->dataEnemySkillM = battle_flow_testing::Holder<PassiveSkillDataClassObject>(rows);
  }

  void SetRow(int line, int skill1, int skill2 = 0, bool boss = false) {
    EnemyDataClass r = (*save_->dataEnemyM)[line];
    r._skillID1 = skill1;
    r._skillID2 = skill2;
    r.isBoss = boss;
    save_->dataEnemyM->Set(line, r);
  }

  // A unit of the line from the pool, reset, at a point, without a route.
  EnemyAI* Unit(int line, const engine::Vector3& at = {}) {
    engine::Transform* t = pool_->Spawn(GameManager::dic_enemyPool.at("m_unit_00"));
    auto* ai = t->gameObject()->GetComponent<EnemyAI>();
    ai->ResetMe(line);
    t->SetPosition(at);
    ai->b_iAmHide = false;
    return ai;
  }

  SpyHero* Hero(const engine::Vector3& at) {
    auto* go = engine::GameObject::Create("hero");
    go->layer = BattleSceneBuilder::kLayerTank;
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(1, 2, 1);
    auto* hero = go->AddComponent<SpyHero>();
    hero->_hp = hero->_allhp = 1000;
    return hero;
  }

  static int StepsOf(float gameSeconds) {
    return static_cast<int>(gameSeconds * GameManager::orginTimeScale / engine::Time::fixedDeltaTime() + 0.5f);
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Frames(1, engine::Time::fixedDeltaTime());
  }

  // Steps until the unit casts its timed skill (its clock drops to 0); the steps taken, or -1.
  static int StepsToCast(const EnemyAI* ai, int maxSteps) {
    for (int i = 1; i <= maxSteps; ++i) {
      const float before = ai->_autoTime;
      Steps(1);
      if (ai->_autoTime < before && ai->_autoTime < 0.02f) return i;
    }
    return -1;
  }

  platform::SpawnPool* pool_ = nullptr;
};

}  // namespace enemy_skill_testing
