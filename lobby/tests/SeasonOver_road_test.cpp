/*
 * Plays the end of a Season against the local backend: five cleared layers are written to the
 * database, the Season is ended, and the next login must show the result. The reward is then
 * claimed, and a further login and a repeated script call must give nothing more. Server counts
 * and the client's own items are followed separately, because the client adds its diamonds in a
 * step of its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "backend/PlayFabManager.h"
#include "backend/tests/PlayerRoadFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_SeasonOverShow.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/backend_local/scripts/SeasonEnd.h"
#include "state/SaveManager.h"

namespace {

using platform::backend::Json;

// A player who cleared Season layers 0 to 4 at the end of the Season: the next
// login's lobby opens the result, which is settled once across logins.
class SeasonOverRoadTest : public backend_testing::PlayerRoadTest {
 protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    LogIn("season-player");
    WithBackend([&](platform::local::LocalBackend& b) {
      // Ids 1|50000 to 1|50004 are five rows, hence the highest layer 5 on the panel. They must be
      // in before EndSeason runs, since the result is worked out from the stored levels.
      for (int n = 50000; n <= 50004; ++n)
        b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 3)")
            .BindAll(playerId_, "1|" + std::to_string(n))
            .Run();
      platform::local::seasonend::EndSeason(b);
    });
  }
  // Ends the session and logs in anew, so everything the client knows afterwards comes from the
  // server. The scene is loaded after the login, and the frames let the lobby start and open its
  // panel.
  void Relogin() {
    manager_->ErrorToRetrun(false);
    Frames(3);
    NewLogin();
    LobbySceneBuilder::RegisterScenes();
    engine::SceneManager::LoadScene(LobbySceneBuilder::kLobbyScene);
    Frames(3);
    ASSERT_TRUE(LobbyManager::me && LobbyManager::me->started());
  }
  static bool PanelOpen() {
    auto* p = UI_SeasonOverShow::me;
    return p && static_cast<engine::RectTransform*>(p->transform())->anchoredPosition().x == 0;
  }
  int Diamonds() const { return s_->dic_HaveItems[UI_SeasonOverShow::kDiamond]; }
};

TEST_P(SeasonOverRoadTest, TheResultOpensAfterTheLoginAndIsSettledOnce) {
  Relogin();
  ASSERT_TRUE(PanelOpen());
  auto* panel = UI_SeasonOverShow::me;
  EXPECT_EQ(panel->tx_highLayer->text(), "5");
  EXPECT_EQ(panel->tx_myRank->text(), "1");
  EXPECT_EQ(panel->_canGetDiamond, 1000);
  const std::int64_t serverDiamonds = ServerCount(20);
  const int clientDiamonds = Diamonds();
  const auto devices = s_->list_HaveDevice.size();
  panel->GetServer_GetDeviceAndDiamond();
  // The next button appears once the server has answered, so it serves as the end of the wait. The
  // ASSERT after it catches a pump that stopped at its limit.
  Pump([&] { return panel->btn_getDeviceOverToNext->activeSelf(); }, 600);
  ASSERT_TRUE(panel->btn_getDeviceOverToNext->activeSelf());
  EXPECT_TRUE(s_->b_seasonGetOverIsOver);
  EXPECT_EQ(s_->list_HaveDevice.size(), devices + 3);
  EXPECT_EQ(ServerCount(20), serverDiamonds + 1000);
  // Pressed twice on purpose: the client's count may rise by 1000 only once, to match the single
  // grant already booked on the server.
  panel->BtnGetDiamond();
  panel->BtnGetDiamond();
  EXPECT_EQ(Diamonds(), clientDiamonds + 1000) << "the client mirrors the server's grant once";
  panel->BtnDeviceHeadRebackToBag();
  EXPECT_EQ(panel->grid_getDevice->childCount(), 0);
  // The next login: no panel, the devices loaded from the server, the script answers "0".
  Relogin();
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(s_->hasSeasonData.contains("seasonOver"));
  // The three devices are still counted after a fresh load, so they were stored on the server and
  // not just added to the client's list.
  EXPECT_EQ(s_->list_HaveDevice.size(), devices + 3);
  // An optional keeps a missing answer apart from an answer of "0". The call repeats the claim
  // directly, past the panel, so the server itself has to refuse it; the unchanged diamond count
  // confirms that.
  std::optional<Json> again;
  bool answered = false;
  PlayFabManager::ExecuteCloudScript(
      "SeasonOverGetAndReturnItem", Json{{"rc_set", "get"}},
      [&](const PlayFabManager::CloudResult& r) { again = r, answered = true; },
      [&](const PlayFabManager::BackendError& e) { ADD_FAILURE() << e.ErrorMessage; answered = true; });
  Pump([&] { return answered; });
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, "0");
  EXPECT_EQ(ServerCount(20), serverDiamonds + 1000);
}

INSTANTIATE_TEST_SUITE_P(Transports, SeasonOverRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
