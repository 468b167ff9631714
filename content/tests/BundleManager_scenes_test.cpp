/*
 * Loads the lobby and the battle scenes through the bundle manager and checks which bundles are
 * cached during and after the change. The fixture registers small stand-alone scenes and writes
 * their bundles, and Load drives one change to its end. The static BundleManager::operation marks
 * the progress: it is set once the scene load has begun and null again when it is done.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "content/tests/ContentFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"

namespace content_testing {
namespace {

// Runs during static initialisation, so the template type is known before any test starts. It
// builds a bare object that carries the template's name.
const bool kModel = engine::Templates::Register("test.model", [](const engine::Template& t, engine::Transform* parent) {
  return engine::GameObject::Create(t.name, parent);
});

class BundleScenesTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::SceneManager::AddScene(0, "Login", [] {});
    engine::SceneManager::AddScene(1, "Lobby", [] {});
    // The flag is read when the scene loads, not when it is added, so a test can change it between
    // two loads.
    engine::SceneManager::AddScene(3, "LvID3", [this] {
      if (battleSceneHasManager_) engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    const std::string s = engine::Application::streamingAssetsPath();
    for (const char* name : {"com/ui", "lobby/lobby_ui", "lobby/lobby_audio", "battle_ui", "battle_ani",
                             "battle_com", "scene/lobby", "scene/lvid3"})
      WriteBundle(s, name, {});
    WriteBundle(s, "battle_canvas", {{"battleui.prefab", TemplateEntry()}});
    bm_ = MakeBundleManager();
    // The manager has to outlive the scene changes, or bm_ would point to a destroyed object after
    // the first load.
    engine::GameObject::DontDestroyOnLoad(bm_->gameObject());
  }
  // As the loading screen does.
  void Load(bool lobby) {
    bm_->BreakABALL();
    BundleManager::b_loadoing = true;
    if (lobby)
      bm_->GoLobby();
    else
      bm_->GoBattle(3);
    // Both waits are bounded, so a load that never starts or never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 20 && !BundleManager::operation; ++i) Frames(1);
    ASSERT_NE(BundleManager::operation, nullptr);
    EXPECT_FALSE(BundleManager::b_loadoing);
    for (int i = 0; i < 50 && BundleManager::operation; ++i) Frames(1);
    EXPECT_EQ(BundleManager::operation, nullptr);
  }
  bool battleSceneHasManager_ = false;
  BundleManager* bm_ = nullptr;
};

TEST_F(BundleScenesTest, LobbyLoadCachesItsBundlesThenTheDropReleasesTheUnprotected) {
  Load(true);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
  EXPECT_TRUE(bm_->dic_bundle.contains("com/ui"));
  // 30 frames of 0.05 s make 1.5 s, enough for the routine's pause and one drop per frame.
  Frames(30, 0.05f);  // the drop routine started after the load
  EXPECT_FALSE(bm_->dic_bundle.contains("abLobby"));
  EXPECT_FALSE(bm_->dic_bundle.contains("lobby/lobby_ui"));
  EXPECT_TRUE(bm_->dic_bundle.contains("lobby/lobby_audio"));
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_com"));
}

TEST_F(BundleScenesTest, BattleLoadNamesItsSceneAndAddsTheBattleUiWhenTheSceneLacksAManager) {
  // The second round runs on the state the first one left, so it also covers a change from battle
  // to battle.
  for (bool hasManager : {false, true}) {
    SCOPED_TRACE(hasManager);
    battleSceneHasManager_ = hasManager;
    Load(false);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LvID3");
    const BundleManager::Bundle* scene = bm_->dic_bundle.Find("battleScene");
    ASSERT_TRUE(scene && *scene);
    // The key is fixed while the bundle behind it changes with the level, so its own name tells
    // which level was loaded.
    EXPECT_EQ((*scene)->name(), "scene/lvid3");
    // The canvas bundle must be gone in both rounds, even after the battle UI was made from it.
    EXPECT_FALSE(bm_->dic_bundle.contains("battle_canvas"));
    EXPECT_EQ(engine::GameObject::Find("battleui(Clone)") != nullptr, !hasManager);
    // A battle load leaves the delayed battle drop pending.
    EXPECT_TRUE(bm_->co_breakBattleAB.running());
  }
  // A restart without the drop-all keeps the same scene bundle.
  bm_->GoBattle("LvID3");
  for (int i = 0; i < 50 && !BundleManager::operation; ++i) Frames(1);
  for (int i = 0; i < 50 && BundleManager::operation; ++i) Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LvID3");
  ASSERT_TRUE(bm_->dic_bundle.Find("battleScene") && *bm_->dic_bundle.Find("battleScene"));
}

}  // namespace
}  // namespace content_testing
