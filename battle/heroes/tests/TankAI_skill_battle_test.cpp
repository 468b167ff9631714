/*
 * Plays one seeded battle twice through HeadlessBattle and checks that the skill slots fire and
 * that both runs match. Play advances the battle frame by frame, logs skill starts and keeps the
 * final state hash and result in a Played. Count then searches those log lines, while Fresh
 * rebuilds the fixture between the runs so that the second starts from newly booted tables.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/TapPlacer.h"
#include "battle/heroes/TankAI.h"
#include "content/PackedContent.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"

namespace {

using battle_testing::HeadlessBattle;

struct Played {
  std::vector<std::string> skills;
  std::uint64_t hash = 0;
  int result = 0;
};

class SkillBattleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // ASSERT_TRUE leaves SetUp on failure, so the tables are not booted without the content copy.
    ASSERT_TRUE(PackedContent::UseCopy(root_.string())) << "build the varo-content target";
    ASSERT_TRUE(HeadlessBattle::BootTables());
  }

  // Level "1|0" with the vanguard, the sniper, the cleric, the tempest and the
  // ranger placed by taps; every skill start is logged with its frame, hero and
  // trigger id.
  Played Play(std::uint32_t seed) {
    battle_testing::TapPlacer placer;
    std::string error;
    EXPECT_TRUE(placer.Parse("26:G=1,3:P=2,20:P=5,8:P=6,12:P=7", error)) << error;
    placer.AddMissingHeroes();
    HeadlessBattle battle;
    EXPECT_TRUE(battle.Start("1|0", LevelMode::Normal, seed)) << battle.error();
    Played out;
    // The frame cap keeps a battle that never ends from hanging the test; result then stays 0 and
    // the check for 1 fails.
    for (int f = 0; f < 20000 && battle.result() == 0; ++f) {
      std::map<const TankAI*, bool> before;
      // The flags are copied before the step because a start is seen only as a change from false
      // to true across it. A hero created during the step has no entry, so before[t] yields false
      // for it.
      for (TankAI* t : GameManager::list_CreatOverTanks)
        if (t) before[t] = t->b_skillTime;
      battle.StepFrame();
      placer.Step();
      for (TankAI* t : GameManager::list_CreatOverTanks) {
        if (!t || !t->b_skillTime || before[t]) continue;
        out.skills.push_back("f=" + std::to_string(f) + " " + t->gameObject()->name() + " skill " +
                             std::to_string(t->re_triggerID));
      }
    }
    out.hash = HeadlessBattle::StateHash();
    out.result = battle.result();
    return out;
  }
  // gtest calls SetUp once per test, so a second battle within one test needs this by hand.
  void Fresh() {
    TearDown();
    SetUp();
  }
  static int Count(const Played& p, const std::string& part) {
    int n = 0;
    for (const auto& s : p.skills) n += s.find(part) != std::string::npos;
    return n;
  }
};

// A seed whose draws give each proc slot at least one roll that fires.
constexpr std::uint32_t kSeed = 3;

TEST_F(SkillBattleTest, SlotsFireInABattleTheSameWayEveryRun) {
  const Played a = Play(kSeed);
  EXPECT_EQ(a.result, 1);
  std::string all;
  for (const auto& line : a.skills) all += line + "\n";
  EXPECT_GT(Count(a, "r_vanguard(Clone) skill 3"), 0) << "every fourth plain hit\n" << all;
  EXPECT_GT(Count(a, "r_ranger(Clone) skill 22"), 0) << "every second plain hit\n" << all;
  EXPECT_GT(Count(a, "r_sniper(Clone) skill 6"), 0) << "the proc roll\n" << all;
  EXPECT_GT(Count(a, "r_tempest(Clone) skill 12"), 0) << "the proc roll\n" << all;
  EXPECT_GT(Count(a, "r_cleric(Clone) skill 10"), 0) << "every ten game seconds\n" << all;
  Fresh();
  const Played b = Play(kSeed);
  EXPECT_EQ(a.skills, b.skills);
  EXPECT_EQ(a.hash, b.hash);
}

}  // namespace
