/*
 * Checks which cached bundles are released and when: by the drop routine, by the drop-all, by a
 * delay given for one name, and by the delayed drop at the start of a battle. The tests fill
 * dic_bundle, start a drop, step the engine by frames or seconds and look at which keys are left.
 * The handles co_breakAB and co_breakBattleAB show whether a routine is still pending, and must be
 * cleared once it ends.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "content/tests/ContentFixture.h"
#include "state/SaveManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace content_testing {
namespace {

// The two flags belong to BreakAB and BreakABALL. Each name the drop-all keeps is kept by the
// routine too, but not the reverse. A shared prefix does not protect: "data/data_xhwave" stays
// while "data/data_normalwave" goes.
TEST(BundleKeepRules, DropRoutineAndDropAllProtectTheirNames) {
  struct Case {
    const char* key;
    bool keptByDrop;
    bool keptByDropAll;
  } cases[] = {
      {"com/data", true, true},           {"com/ui", true, true},
      {"icon/icon_markcom", true, true},  {"icon/icon_itemcom", true, true},
      {"battle_com", true, true},         {"data/data_xhwave", true, true},
      {"lobby/lobby_audio", true, false}, {"battle_audio", true, false},
      {"battle_ani", true, false},        {"lobby/lobby_notbreak", true, false},
      {"lobby/lobby_ui", false, false},   {"battle_ui", false, false},
      {"abLobby", false, false},          {"battleScene", false, false},
      {"data/data_normalwave", false, false}, {"role/r_blade", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BundleManager::KeptByBreakAB(c.key), c.keptByDrop) << c.key;
    EXPECT_EQ(BundleManager::KeptByBreakABALL(c.key), c.keptByDropAll) << c.key;
  }
}

class BundleReleaseTest : public ContentTest {
 protected:
  // The bundles are only written to disk here; a test brings the ones it needs into dic_bundle
  // with Cache.
  void SetUp() override {
    ContentTest::SetUp();
    bm_ = MakeBundleManager();
    for (const char* name : {"battle_com", "battle_ani", "lobby/lobby_ui", "battle_ui", "role/r_blade"})
      WriteBundle(engine::Application::streamingAssetsPath(), name, {{"m.prefab", TemplateEntry()}});
  }
  void Cache(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_NE(bm_->GetCheckAB(n), nullptr) << n;
  }
  BundleManager* bm_ = nullptr;
};

TEST_F(BundleReleaseTest, DropRoutineWaitsThenDropsOneBundlePerFrameFromTheLast) {
  Cache({"battle_com", "lobby/lobby_ui", "battle_ani", "battle_ui"});
  bm_->dic_bundle["abLobby"] = nullptr;  // an entry without a bundle
  bm_->BreakAB();
  EXPECT_TRUE(bm_->co_breakAB.running());
  Frames(1, 0.05f);
  EXPECT_EQ(bm_->dic_bundle.size(), 5u);  // still in the 0.1 s pause
  std::vector<std::size_t> sizes;
  // Six frames of 0.05 s cover the rest of the pause and the three drops: of five entries
  // "battle_com" and "battle_ani" are protected, which leaves 2.
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.05f);
    sizes.push_back(bm_->dic_bundle.size());
  }
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), 2u);
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_com"));
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_ani"));
  // The sizes are unsigned, so a cache that grew would wrap to a huge difference and fail as well.
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_LE(sizes[i - 1] - sizes[i], 1u);
  // The entry without a bundle is removed and logged like a real one.
  EXPECT_TRUE(Log().Contains("卸载AssetBundle：abLobby"));
  EXPECT_FALSE(bm_->co_breakAB.valid());
}

TEST_F(BundleReleaseTest, SecondBreakWhileRunningOnlyLogsAndDropAllClearsTheHandle) {
  Cache({"lobby/lobby_ui", "battle_ani", "battle_com"});
  bm_->BreakAB();
  auto first = bm_->co_breakAB;
  bm_->BreakAB();
  // The same state means that the second call started no routine, although it wrote its log line,
  // as the count of 2 shows.
  EXPECT_EQ(bm_->co_breakAB.state(), first.state());
  EXPECT_EQ(Log().Count("BREAKAB!!!!!!!!"), 2u);

  bm_->BreakABALL();
  EXPECT_FALSE(bm_->co_breakAB.valid());
  // "battle_ani" survives the routine but not the drop-all.
  EXPECT_EQ(bm_->dic_bundle.size(), 1u);  // battle_com
  bm_->BreakAB();                         // a new routine beside the finishing one
  auto second = bm_->co_breakAB;
  EXPECT_NE(second.state(), first.state());
  Frames(3, 0.1f);
  // The old routine ending leaves the new one's handle alone.
  EXPECT_TRUE(!bm_->co_breakAB.valid() || bm_->co_breakAB.state() == second.state());
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_com"));
}

TEST_F(BundleReleaseTest, TimedDropsFollowTheDelayAndKeepTakenTemplates) {
  // kKeepLoaded sets no timed drop, so this bundle outlasts the one loaded with 0.5 s.
  auto kept = bm_->LoadPrefabAB("battle_com", "m.prefab", BundleManager::kKeepLoaded);
  auto model = bm_->LoadPrefabAB("role/r_blade", "m.prefab", 0.5f);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(model);
  engine::Engine::Get().StepSeconds(0.4f);
  EXPECT_TRUE(bm_->dic_bundle.contains("role/r_blade"));
  // 0.4 s and 0.2 s make 0.6 s, just past the delay of 0.5 s.
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_FALSE(bm_->dic_bundle.contains("role/r_blade"));
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_com"));
  EXPECT_TRUE(model);  // released keeping its assets
  // Loaded again on the next use.
  EXPECT_TRUE(bm_->LoadPrefabAB("role/r_blade", "m.prefab", 0.5f));

  // A name not cached when asked is not dropped later, even once cached.
  bm_->BreakAB_Path("battle_ui", 0.5f);
  Cache({"battle_ui"});
  engine::Engine::Get().StepSeconds(1.0f);
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_ui"));
}

TEST_F(BundleReleaseTest, DelayedBattleDropOnlyWhileTheBattleRuns) {
  // Only the first case meets all three conditions: a GameManager exists, inBattle is set and
  // _victoryID is 0. The others each break one of them.
  struct Case {
    bool manager, inBattle;
    int victoryID;
    bool drops;
  } cases[] = {
      {true, true, 0, true}, {false, true, 0, false}, {true, false, 0, false}, {true, true, 1, false},
  };
  SaveManager* state = SaveManager::EnsureHolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.manager << c.inBattle << c.victoryID);
    // Cached anew for each case, because the first case drops it.
    Cache({"battle_ui"});
    auto* gm = c.manager ? engine::GameObject::Create("GameManager")->AddComponent<GameManager>() : nullptr;
    state->inBattle = c.inBattle;
    GameManager::_victoryID = c.victoryID;
    bm_->FirstInBattleBreakAB(1.0f);
    // After 2 s the first delay of 1 s would have run out, so the bundle still being there proves
    // the replacement. After 5.5 s the second one has run out.
    bm_->FirstInBattleBreakAB(5.0f);  // replaces the pending one
    engine::Engine::Get().StepSeconds(2.0f);
    EXPECT_TRUE(bm_->dic_bundle.contains("battle_ui"));
    engine::Engine::Get().StepSeconds(3.5f);
    EXPECT_EQ(!bm_->dic_bundle.contains("battle_ui"), c.drops);
    // The handle is cleared even when the conditions stopped the drop.
    EXPECT_FALSE(bm_->co_breakBattleAB.valid());
    // Removed at once, so that the next case does not find this manager.
    if (gm) engine::Object::DestroyImmediate(gm->gameObject());
  }
}

}  // namespace
}  // namespace content_testing
