#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "platform/savestore/SaveStore.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using Json = SaveManager::Json;

// A player of the lobby modes with the backend service object, on the embedded
// backend with the demo tables (Normal level 0: 500 gold, 300 of item 2, a 50 %
// chance of item 47, 30 diamonds on a first clear; one stamina per attempt).
class SaveManagerResultsTest : public StateTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    platform::SaveStore::DeleteAll();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    Login();
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<PlayFabManager>();
    s_ = MakeLoadedHolder();
    s_->levelMode = LevelMode::Normal;
    Frames(2);
  }
  // The Normal attempt and its win; the answer applied.
  void Win(const std::string& level, int stars) {
    s_->CheckTickets(LevelMode::Normal, 1, 0);
    Frames(3);
    s_->SaveLevelToServer(level, stars, false);
    EXPECT_TRUE(SaveManager::saveLevelDataDoing);
    Frames(5);
    EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  }
  int Stars(const std::string& level) {
    auto q = backend().db().Prepare("SELECT stars FROM levels WHERE player_id = ?1 AND level_id = ?2");
    q.BindAll(playerId_, level);
    return q.Step() ? static_cast<int>(q.Int(0)) : -1;
  }
  SaveManager* s_ = nullptr;
};

TEST_F(SaveManagerResultsTest, ANormalWinIsGrantedOnceShownFromTheServersListAndKeptAcrossLogins) {
  SetServerCount(47, 3);
  const std::int64_t gold = ServerCount(1), diamonds = ServerCount(20);
  Win("1|0", 2);
  EXPECT_EQ(ServerCount(47), 2 + (s_->dic_HaveItems[47] > 0 ? 1 : 0)) << "one stamina spent, one maybe won";
  EXPECT_EQ(ServerCount(1), gold + 500);
  EXPECT_EQ(ServerCount(20), diamonds + 30);
  EXPECT_EQ(s_->dic_HaveItems[1], 500);
  EXPECT_EQ(s_->dic_HaveItems[20], 30);
  ASSERT_TRUE(s_->serverBackLevelItemArr.is_array());
  EXPECT_EQ(s_->serverBackLevelItemArr[0], Json::parse(R"({"item": "1", "count": 500})"));
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  EXPECT_EQ(Stars("1|0"), 1) << "a victory is one star, whatever is claimed";

  // The same result again without a new attempt: refused, nothing granted.
  s_->SaveLevelToServer("1|0", 3, false);
  Frames(5);
  EXPECT_EQ(ServerCount(1), gold + 500);
  EXPECT_EQ(s_->serverBackLevelItemArr, Json::array());

  // A repeat clear with its attempt: half the counts, no first-clear diamonds.
  Win("1|0", 3);
  EXPECT_EQ(ServerCount(1), gold + 750);
  EXPECT_EQ(ServerCount(20), diamonds + 30);
  EXPECT_EQ(Stars("1|0"), 1);

  // What the next login loads.
  bool loaded = false;
  PlayFabManager::ExecuteCloudScript(
      "GetLevelOpenData", {{"rc_getLevelOpenData", "get"}},
      [&](const PlayFabManager::CloudResult& r) {
        s_->dic_levelOpen.clear();
        loaded = PlayFabManager::me->LoadServer_LevelOpen_OverSet(r);
      },
      [](const PlayFabManager::BackendError&) {});
  Frames(3);
  ASSERT_TRUE(loaded);
  ASSERT_NE(s_->dic_levelOpen.Find("1|0"), nullptr);
  EXPECT_EQ(*s_->dic_levelOpen.Find("1|0"), 1);
}

TEST_F(SaveManagerResultsTest, OutOfOrderNormalLevelsAreRefused) {
  SetServerCount(47, 5);
  s_->SaveLevelToServer("1|2", 3, false);  // level 1 is not cleared
  Frames(5);
  EXPECT_EQ(s_->serverBackLevelItemArr, Json::array());
  EXPECT_EQ(Stars("1|2"), -1);
  // Its ticket is refused as well, nothing spent: the client ends the login as for short tickets.
  s_->CheckTickets(LevelMode::Normal, 1, 2);
  Frames(5);
  EXPECT_EQ(ServerCount(47), 5);
  EXPECT_TRUE(Log().Contains("失败：门票不足,踢回登入"));
}

TEST_F(SaveManagerResultsTest, ShortTicketsEndTheLogin) {
  SetServerCount(47, 0);
  s_->CheckTickets(LevelMode::Normal, 1, 0);
  s_->CheckTickets(LevelMode::XunHuan, 1, 0);  // no check at all
  Frames(5);
  EXPECT_TRUE(Log().Contains("失败：门票不足,踢回登入"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1) << "back to login with sign-out";
  EXPECT_EQ(ServerCount(47), 0);
}

}  // namespace
}  // namespace state_testing
