#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/testing/TapPlacer.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "battle/flow/tests/BattleFixture.h"

namespace battle_flow_testing {
namespace {

using battle_testing::HeadlessBattle;

// The three placements players try first: the README's two heroes, six table
// and ground heroes, and seven of every kind.
const char* const kPlacements[] = {
    "16:P=1,26:G=1",
    "16:P=1,2:P=2,3:P=3,26:G=1,0:G=2,1:G=3",
    "2:P=7,4:P=5,0:G=2,3:P=8,13:G=3,20:P=6,24:G=1",
};
// Far beyond the longest level's waves (about 30 000 frames with no hero on the field).
constexpr int kFrameCap = 90000;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARO_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARO_UNDER_SANITIZER 1
#endif

class NormalLevelsTest : public PackedBattleTest, public testing::WithParamInterface<int> {};

// Every story level ends with a result however the heroes stand: no shot that
// never lands, no enemy that stays engaged for good.
TEST_P(NormalLevelsTest, EveryPlacementEndsWithAResult) {
#ifdef VARO_UNDER_SANITIZER
  // Thirty whole battles are too slow under the sanitizers; the first level stands for them.
  if (GetParam() > 0) GTEST_SKIP() << "long case, run without sanitizers";
#endif
  const std::string level = "1|" + std::to_string(GetParam());
  for (const char* placement : kPlacements) {
    SCOPED_TRACE(level + " " + placement);
    TearDown();
    SetUp();
    battle_testing::TapPlacer placer;
    std::string error;
    ASSERT_TRUE(placer.Parse(placement, error)) << error;
    placer.AddMissingHeroes();
    HeadlessBattle battle;
    ASSERT_TRUE(battle.Start(level, LevelMode::Normal, 7)) << battle.error();
    int frames = 0;
    for (; frames < kFrameCap && battle.result() == 0; ++frames) {
      battle.StepFrame();
      placer.Step();
    }
    EXPECT_TRUE(placer.done());
    EXPECT_NE(battle.result(), 0) << "no result after " << frames << " frames, kills " << battle.kills();
  }
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, NormalLevelsTest, testing::Range(0, 10));

class DemoMeleeTest : public PackedBattleTest {
 protected:
  // Plays the level with the placement to its result, calling watch after every frame.
  void Play(const std::string& level, const char* placement, std::uint32_t seed,
            const std::function<void()>& watch = {}) {
    battle_testing::TapPlacer placer;
    std::string error;
    ASSERT_TRUE(placer.Parse(placement, error)) << error;
    placer.AddMissingHeroes();
    ASSERT_TRUE(battle_.Start(level, LevelMode::Normal, seed)) << battle_.error();
    for (int f = 0; f < kFrameCap && battle_.result() == 0; ++f) {
      battle_.StepFrame();
      placer.Step();
      if (watch) watch();
    }
    ASSERT_NE(battle_.result(), 0);
  }
  static TankAI* Placed(int line) {
    for (TankAI* t : GameManager::list_CreatOverTanks)
      if (t && t->_myLine == line && !t->b_iAmHideTank) return t;
    return nullptr;
  }
  HeadlessBattle battle_;
};

// The demo's melee rows strike with the shared short-range projectile, and it
// hurts: the vanguard loses hp while only melee enemies attack it.
TEST_F(DemoMeleeTest, AMeleeEnemyHurtsTheGroundHeroItFights) {
  constexpr int kVanguard = 26;
  float last = -1;
  int meleeOnlyHurts = 0;
  Play("1|0", "26:G=1", 7, [&] {
    TankAI* hero = Placed(kVanguard);
    if (!hero || !GameManager::gameManager) return;
    bool meleeOnly = true, attacked = false;
    for (const auto& ref : GameManager::gameManager->allEnemys) {
      EnemyAI* e = ref.get();
      if (!e || !e->startAttack || e->listTank.empty() || !e->listTank.front()) continue;
      if (EnemyAI::HeroOf(e->listTank.front().get()) != hero) continue;
      attacked = true;
      meleeOnly = meleeOnly && e->receviedData.bulletPrefab == "Bullet/B_EnemyMelee";
    }
    if (last >= 0 && hero->_hp < last && attacked && meleeOnly) ++meleeOnlyHurts;
    last = hero->_hp;
  });
  EXPECT_GT(meleeOnlyHurts, 0);
}

// A hero with little defence alone on a ground cell of an early level goes down.
TEST_F(DemoMeleeTest, AnEngineerAloneBesideTheRoadGoesDown) {
  Play("1|2", "5:G=1", 7);
  EXPECT_GE(battle_.downs(), 1);
}

// Two of them there: one goes down twice, its cell reviving it between.
TEST_F(DemoMeleeTest, ADownedHeroIsRevivedByItsCell) {
  Play("1|2", "5:G=1,18:G=2", 7);
  EXPECT_GE(battle_.downs(), 1);
  EXPECT_GE(battle_.revives(), 1);
}

}  // namespace
}  // namespace battle_flow_testing
