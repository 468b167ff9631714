#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "content/PackedContent.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tests/EngineFixture.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"

namespace enemies_testing {

using battle_flow_testing::Holder;

// An enemy row: 1000 hp, defences 100 and 60, damages 40 and 30, speed 2,
// level share 0.1, attack interval 1.5, range 2.
inline EnemyDataClass Row(bool boss = false) {
  EnemyDataClass r;
  r.name = "L_enemy_test";
  r._hp = 1000;
  r._defenWL = 100;
  r._defenYS = 60;
  r._damageWL = 40;
  r._damageYS = 30;
  r._moveSpeed = 2;
  r._levelUpPer = 0.1f;
  r._rateTime = 1.5f;
  r._range = 2;
  r._hitRate = 0.9f;
  r._defenFushiP = 0.05f;
  r._defenBleedP = 0.05f;
  r._defenCritP = 0.1f;
  r.isBoss = boss;
  return r;
}

// The packed demo content and a battle interface; the enemy table replaced by
// the test's rows, enemy units from "battlePool", heroes built on cells.
class EnemyTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(PackedContent::UseCopy(root_.string())) << "build the varo-content target";
    ASSERT_TRUE(battle_testing::HeadlessBattle::BootTables());
    save_ = SaveManager::me;
    save_->levelMode = LevelMode::Normal;
    SetRows({Row(), Row(/*boss=*/true)});
    BattleSceneBuilder::RegisterScenes();
    engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
    gm_ = GameManager::gameManager;
    ASSERT_NE(gm_, nullptr);
    pool_ = platform::PoolManager::Get("battlePool");
    if (!pool_) pool_ = platform::PoolManager::Create("battlePool");
    audio_ = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
    prefab_ = engine::Templates::Make("M_Test_01", "battle.monster");
    Frames(1);
    // One frame of the fixed step at time scale 1 is one physics step.
    engine::Time::SetTimeScale(1);
  }

  void SetRows(std::vector<EnemyDataClass> rows) { save_->dataEnemyM = Holder<EnemyDataClassObject>(std::move(rows)); }

  // A unit taken from the pool and reset from a row, placed at a point and shown.
  EnemyAI* Spawn(int line = 0, const engine::Vector3& at = {}) {
    engine::Transform* t = pool_->Spawn(prefab_);
    auto* ai = t->gameObject()->GetComponent<EnemyAI>();
    ai->ResetMe(line);
    t->SetPosition(at);
    ai->b_iAmHide = false;
    ++EnemyOpen::_enemyLife;
    return ai;
  }

  // A straight route along +x from x0, one waypoint every 2 units.
  std::vector<engine::Transform*> Route(int points, float x0 = 0, float z = 0) {
    std::vector<engine::Transform*> out;
    for (int i = 0; i < points; ++i) {
      auto* wp = engine::GameObject::Create("wp");
      wp->transform()->SetPosition({x0 + static_cast<float>(i) * 2.0f, 0, z});
      out.push_back(wp->transform());
    }
    return out;
  }

  // A hero of the hero table on a table cell (it does not walk) at a point.
  TankAI* Hero(const engine::Vector3& at, int line = 2) {
    const int n = cells_++;
    MapCube* cell = battle_testing::MakeCell("P=" + std::to_string(n), at, "InTable");
    return battle_testing::BuildHeroOnCell(cell, line);
  }

  static engine::BoxCollider* Body(TankAI* hero) { return hero->GetComponent<engine::BoxCollider>(); }

  // Engages the unit with the hero as a hero's taunt does.
  static void Engage(EnemyAI* ai, TankAI* hero) {
    ai->listTank.emplace_back(Body(hero));
    ai->ToSearchTank();
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Frames(1, engine::Time::fixedDeltaTime());
  }

  SaveManager* save_ = nullptr;
  GameManager* gm_ = nullptr;
  platform::SpawnPool* pool_ = nullptr;
  AudioControl* audio_ = nullptr;
  engine::Asset<engine::Template> prefab_;
  int cells_ = 0;
};

}  // namespace enemies_testing
