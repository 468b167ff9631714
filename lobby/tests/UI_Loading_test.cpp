/*
 * Follows a loading screen from LoadLevel to the switched scene. First comes a waiting phase, in
 * which the bar climbs with time until the backend client reports the player's data, then the
 * scene load with its own progress. The cases steer this through the client's loadingServerOver
 * flag, the screen's timer and the time scale, and callTime tells when the screen is done.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "lobby/UI_Loading.h"

namespace {

// A loading screen that outlives the switch so its last state can be read, and the
// backend client whose data load it waits for.
class LoadingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int id : {0, 1, 2}) engine::SceneManager::AddScene(id, "S" + std::to_string(id), [] {});
    // Stretches the scene load over 20 frames, so the second phase really runs through
    // intermediate progress.
    engine::SceneManager::SetAsyncLoadFrames(20);
    auto* pf = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(pf);
    manager = pf->AddComponent<PlayFabManager>();
    auto* go = engine::GameObject::Create("ui_loading");
    engine::GameObject::DontDestroyOnLoad(go);
    loading = go->AddComponent<UI_Loading>();
    loading->circle = engine::GameObject::Create("circle", go->transform())->AddComponent<engine::Image>();
    loading->tx_load = engine::GameObject::Create("tx_load", go->transform())->AddComponent<engine::Text>();
  }
  std::string Shown() const { return loading->tx_load->text(); }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex; }

  PlayFabManager* manager = nullptr;
  UI_Loading* loading = nullptr;
};

// Holds the data back for three seconds, then releases it and lets the scene load.
TEST_F(LoadingTest, WaitsForThePlayersDataAtMostAt96Percent) {
  manager->loadingServerOver = false;
  loading->LoadLevel(1, 0.1f);
  EXPECT_EQ(Shown(), "0%");
  engine::Engine::Get().StepSeconds(1.0f);
  // The bar gains 0.4 a second: about 40% after one second, and the cap of 96% after 0.96 / 0.4 =
  // 2.4 seconds.
  EXPECT_NEAR(loading->loadPerSave, loading->timr * 0.4f, 0.03f);
  engine::Engine::Get().StepSeconds(2.0f);
  // Three seconds would give 1.2, so this shows the cap at work.
  EXPECT_EQ(Shown(), "96%");
  EXPECT_FLOAT_EQ(loading->circle->fillAmount(), 0.96f);
  EXPECT_NE(Scene(), 1);
  manager->loadingServerOver = true;
  // Bounded at 60 frames, so a screen that does not finish fails the test instead of hanging it.
  for (int i = 0; i < 60 && loading->callTime; ++i) Frames(1);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(Shown(), "100%") << "the scene phase passes 1 and is held there";
  EXPECT_FLOAT_EQ(loading->circle->fillAmount(), 1.0f);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(LoadingTest, AReusedScreenShows96PercentAtOnce) {
  manager->loadingServerOver = false;
  // LoadLevel does not reset the timer. The leftover 2.5 s gives 1.0, which is cut to 96% as soon
  // as the first drawing happens.
  loading->timr = 2.5f;
  loading->LoadLevel(2, 0.1f);
  engine::Engine::Get().StepSeconds(0.15f);
  EXPECT_EQ(Shown(), "96%");
}

// With the data already there the waiting phase is skipped, so loadPerSave stays 0. The delay must
// not depend on scaled time, or at scale 0 the load would not begin.
TEST_F(LoadingTest, LoadedDataDrawsNothingAndTheDelayRunsInRealSeconds) {
  manager->loadingServerOver = true;
  engine::Time::SetTimeScale(0);  // a paused battle returning to the lobby
  loading->LoadLevel(2, 0.1f);
  for (int i = 0; i < 60 && loading->callTime; ++i) Frames(1);
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(loading->loadPerSave, 0.0f);
  // The time scale is global and would carry over to whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(LoadingTest, TheLoginSceneLoadsAtOnceAndAGoneClientIsNotWaitedFor) {
  manager->loadingServerOver = false;
  // Destroyed at once and not at the end of the frame, so LoadLevel already finds no client. The
  // flag was left false, so waiting on it would hold the screen.
  engine::Object::DestroyImmediate(manager->gameObject());
  loading->LoadLevel(UI_Loading::kLoginScene, 0.1f);
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_EQ(Scene(), 0);
}

}  // namespace
