/*
 * Moves the server's clock forward between logins and checks when the sign-in screen offers its
 * returning-player page, then claims the first day and compares the server's count with the
 * client's. The order is fixed: set the clock, leave the session, log in, load the save, enter the
 * lobby. Every test runs once over each transport.
 */
#include <gtest/gtest.h>

#include "lobby/tests/LobbyRoadFixture.h"
#include "social/UI_DailyPackage.h"
#include "social/UI_Out7Day.h"
#include "state/SaveManager.h"

namespace {

constexpr std::int64_t kDay = 86400;

// The sign-in screen's returning-player page, from scene 1: it opens for a
// player whose login comes fifteen days or more after the one before.
class ReturningSignInRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LogIn("returning-player");
    EnterLobby();
  }
  // The player comes back after that many days: a new login, its load, the lobby.
  void ComeBackAfter(std::int64_t days) {
    // The days count from kServerNow, not from the last login, so repeated calls must pass growing
    // totals. The clock function is kept by the backend after this method returns, which is why it
    // captures at by value.
    const std::int64_t at = kServerNow + days * kDay;
    WithBackend([at](platform::local::LocalBackend& b) { b.clock = [at] { return at; }; });
    manager_->ErrorToRetrun(false);
    Frames(3);
    bool done = false;
    // Both callbacks set done, so a failed login ends the wait and is reported instead of using up
    // the pump.
    platform::backend::BackendClient::Get().LoginWithCustomID(
        {"returning-player", true, ""}, [&](const auto&) { done = true; },
        [&](const auto& e) { ADD_FAILURE() << e.ErrorMessage; done = true; });
    Pump([&] { return done; });
    NewLogin();
    EnterLobby();
  }
  static UI_DailyPackage* Daily() {
    engine::GameObject* go = At("UI_DailyPackage");
    return go ? go->GetComponent<UI_DailyPackage>() : nullptr;
  }
  static engine::GameObject* Page() { return Daily() ? Daily()->btn_page_qiandao1->gameObject() : nullptr; }
};

TEST_P(ReturningSignInRoadTest, AFifteenDayAbsenceOpensTheReturningTrackAtDayOne) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_FALSE(Page()->activeSelf()) << "a new player has no returning track";
  ComeBackAfter(14);
  EXPECT_FALSE(Page()->activeSelf()) << "fourteen days are not enough";
  // 14 + 15 is day 29 from the start, fifteen days after the login on day 14. Passing 15 would
  // leave a gap of a single day.
  ComeBackAfter(14 + 15);
  ASSERT_TRUE(Page()->activeSelf());
  EXPECT_TRUE(Daily()->redPoint_qiandao1->activeSelf());
  Press(Page());
  UI_Out7Day* pop = Daily()->uI_Out7Day.get();
  ASSERT_NE(pop, nullptr);
  // The count is read before the claim so that the check measures the gain of 5000, whatever the
  // player started with.
  const std::int64_t gold = ServerCount(1);
  Press(pop->dayHead[0].get());
  WaitForServer();
  EXPECT_EQ(ServerCount(1), gold + 5000) << "day 1 of the track";
  EXPECT_EQ(s_->dic_HaveItems[1], ServerCount(1));
  EXPECT_FALSE(Daily()->redPoint_qiandao1->activeSelf());
}

// The parameter doubles as the test name's suffix, so values must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Transports, ReturningSignInRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
