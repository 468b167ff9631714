/*
 * Follows two lobby paths by pressing what a player would press: a season milestone from its red
 * point to the claim, and avatars from the lord screen to their use button. The milestone test
 * writes the weeks on the server and logs in again, because the lobby lights its entries from what
 * the login loads. The avatar test needs no seeding and compares the avatar in use with a locked
 * one.
 */
#include <gtest/gtest.h>

#include "heroes/UI_LordHead.h"
#include "heroes/UI_LordHeadBag.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "social/UI_ListReward.h"
#include "social/UI_ListRewardChild.h"
#include "state/SaveManager.h"

namespace {

// Scene 1's lobby calls its screens' checks as a player meets them: the
// milestone entries light their red points, and an avatar's tap opens it.
class LobbyCallersRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("callers-player");
    EnterLobby();
  }
  // Replaces nothing on the running client: the weeks count for the lobby only after the next
  // login.
  void SeasonWeeks(int weeks) {
    WithBackend([&](platform::local::LocalBackend& b) {
      platform::local::CloudContext ctx{b.db(), b, b.tables(), playerId_, kServerNow};
      platform::local::levels::PutDayRecord(ctx, "season", {{"weekCount", weeks}});
    });
  }
  // Gives false both for a dot switched off and for one not found.
  static bool RedPoint(const char* entry) {
    engine::GameObject* dot = At(std::string("PageCanvas/") + entry + "/redPoint");
    return dot && dot->activeSelf();
  }
  // The id is the cell's place in the grid, so the bag must have built its cells first; the test
  // checks `b_creatOver` before calling this.
  UI_LordHead* Cell(int id) {
    return UI_LordHeadBag::me->grid->transform()->GetChild(id)->gameObject()->GetComponent<UI_LordHead>();
  }
};

TEST_P(LobbyCallersRoadTest, TheSeasonWeekEntryLightsForAClaimableMilestoneUntilItIsClaimed) {
  EXPECT_FALSE(RedPoint("btn_seasonWeekCount")) << "no week played";
  EXPECT_FALSE(RedPoint("btn_bossFightCount"));
  SeasonWeeks(4);
  Relogin();
  EXPECT_TRUE(RedPoint("btn_seasonWeekCount"));
  EXPECT_FALSE(RedPoint("btn_bossFightCount")) << "only the first list with a claim";
  Press(At("PageCanvas/btn_seasonWeekCount"));
  engine::GameObject* panel = At("UI_ListReward");
  ASSERT_TRUE(Open(panel));
  auto rows = panel->GetComponentsInChildren<UI_ListRewardChild>(true);
  // Guards the access to `rows[0]`, the milestone that four weeks make claimable.
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows[0]->_statusID, 1);
  const std::int64_t diamonds = ServerCount(20);
  Press(rows[0]->btn_complet->gameObject());
  WaitForServer();
  // The dot goes out on the claim itself, before any new login.
  EXPECT_FALSE(RedPoint("btn_seasonWeekCount"));
  EXPECT_GT(ServerCount(20), diamonds);
  EXPECT_EQ(s_->dic_HaveItems[20], ServerCount(20));
  // The new login drops what the client remembered, so the dark dot now proves that the server
  // recorded the claim.
  Relogin();
  EXPECT_FALSE(RedPoint("btn_seasonWeekCount")) << "claimed on the server";
}

TEST_P(LobbyCallersRoadTest, AnOwnedAvatarsTapOpensItsUseButtonAndALockedOneStaysMasked) {
  Press(At("PageCanvas/btn_lord"));
  Press(At("UI_Lord/btn_lordHeadBag"));
  ASSERT_TRUE(UI_LordHeadBag::me && UI_LordHeadBag::me->b_creatOver);
  UI_LordHead* inUse = Cell(0);
  ASSERT_TRUE(inUse->masked()) << "the avatar in use shows masked";
  Press(inUse->im_icon->gameObject());
  EXPECT_FALSE(inUse->masked());
  EXPECT_TRUE(inUse->useShown());
  UI_LordHead* locked = Cell(2);
  // Confirms the lock first, so the mask that remains after the tap is due to it.
  ASSERT_TRUE(locked->lvLock);
  Press(locked->im_icon->gameObject());
  EXPECT_TRUE(locked->masked()) << "an avatar not owned stays masked";
  EXPECT_FALSE(locked->useShown());
}

INSTANTIATE_TEST_SUITE_P(Transports, LobbyCallersRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
