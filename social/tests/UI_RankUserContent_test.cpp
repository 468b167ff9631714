/*
 * Checks the view that shows another player's team, fed either by a GetPlayerTeamData request or
 * by heroes handed over directly. Answers are cached by board type and then by player, so the same
 * pair is requested once. Opening another player stops the running fetch from being shown, though
 * its answer is still stored. The transport counts requests and Frames moves time, which makes the
 * pauses between retries measurable.
 */
#include <gtest/gtest.h>

#include "backend/tests/ScriptedTransport.h"
#include "social/UI_RankUserContent.h"
#include "social/tests/RankFixture.h"

namespace {

using Json = platform::backend::Json;

// Hero i has level 10 + i, so sorting by level reverses the line numbers: three heroes must appear
// as 2, 1, 0.
Json Heroes(int n) {
  Json team = Json::object();
  for (int i = 0; i < n; ++i) team[std::to_string(i)] = {{"tankLine", i}, {"level", 10 + i}};
  return team;
}
Json TeamAnswer(int n, const char* lordHead = "3") { return Json{{"teamData", Heroes(n)}, {"lordHead", lordHead}}.dump(); }

class TeamViewTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    auto* go = Node("UI_RankUserContent");
    view = go->AddComponent<UI_RankUserContent>();
    view->obj_idlePannel = Node("obj_idlePannel", go->transform());
    view->tx_userName = Node("tx_userName", go->transform())->AddComponent<engine::Text>();
    // Builds every slot the view can fill, each with three talent cells; the view finds slots by
    // their order in uI_ChildRankRoles.
    for (int i = 0; i < UI_RankUserContent::kSlots; ++i) {
      auto* slot = Node("slot" + std::to_string(i), go->transform());
      auto* role = slot->AddComponent<UI_ChildRankRole>();
      role->tx_roleLv = Node("tx_roleLv", slot->transform())->AddComponent<engine::Text>();
      auto* tansfer = Node("im_tansfer", slot->transform());
      role->im_tansfer = tansfer->AddComponent<engine::Image>();
      Node("tx", tansfer->transform())->AddComponent<engine::Text>();
      for (int t = 0; t < 3; ++t) {
        auto* cell = Node("talent" + std::to_string(t), slot->transform());
        Node("tx_point", cell->transform())->AddComponent<engine::Text>();
        role->talentHeads.emplace_back(cell->transform());
      }
      view->uI_ChildRankRoles.emplace_back(role);
    }
  }
  // Sets the name before the view is called. The colour tag in it shows that another player's name
  // appears as typed. The true argument makes the view request the team of this PlayerId; with
  // false the JSON itself holds the heroes.
  void Open(const std::string& player, int type) {
    UI_RankUserContent::Ac_SetLoardName(0, "<color=red>" + player);
    UI_RankUserContent::Ac_CallMe(Json{{"PlayerId", player}}, true, type);
  }
  // Lists the lines of the visible slots in slot order, so one comparison covers both the sorting
  // and the number shown.
  std::vector<int> ShownLines() const {
    std::vector<int> out;
    for (auto& slot : view->uI_ChildRankRoles)
      if (slot->gameObject()->activeSelf()) out.push_back(slot->shownLine);
    return out;
  }
  std::size_t Sent() const { return net->Of("GetPlayerTeamData").size(); }

  UI_RankUserContent* view = nullptr;
};

TEST_F(TeamViewTest, HeroesFillTheSlotsHighestLevelFirst) {
  net->Answer("GetPlayerTeamData", TeamAnswer(3));
  Open("p1", 1);
  Frames(2);
  EXPECT_EQ(ShownLines(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(view->_lordID, 3);
  EXPECT_EQ(view->tx_userName->parsedText(), "<color=red>p1");
  EXPECT_FALSE(view->obj_idlePannel->activeSelf());
  net->Answer("GetPlayerTeamData", TeamAnswer(14));
  Open("p2", 1);
  Frames(2);
  const auto lines = ShownLines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front(), 13);
  EXPECT_EQ(lines.back(), 1) << "the lowest of 14 is left out";
}

TEST_F(TeamViewTest, AnswersAreKeptPerBoardTypeAndPlayer) {
  net->Answer("GetPlayerTeamData", TeamAnswer(2));
  Open("p1", 3);
  Frames(2);
  Open("p1", 3);
  Frames(2);
  EXPECT_EQ(Sent(), 1u);
  net->Answer("GetPlayerTeamData", TeamAnswer(2));
  // The same player on board type 4 is a new cache key and needs its own request.
  Open("p1", 4);
  Frames(2);
  EXPECT_EQ(Sent(), 2u);
  // A first-clear or comment row brings its heroes: no request.
  UI_RankUserContent::Ac_CallMe(Heroes(1), false, 0);
  Frames(2);
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(ShownLines(), (std::vector<int>{0}));
}

TEST_F(TeamViewTest, AStoppedFetchIsCachedUnderItsOwnPlayerAndNotShown) {
  // Both answers arrive with the next poll, the stopped one first.
  net->Answer("GetPlayerTeamData", TeamAnswer(5));
  net->Answer("GetPlayerTeamData", TeamAnswer(2));
  Open("slow", 1);
  Open("fast", 1);
  Frames(2);
  EXPECT_EQ(ShownLines().size(), 2u);
  // The late answer is filed under "slow", the player it was asked for, although "fast" is the one
  // on screen.
  EXPECT_EQ(view->dic_type_user_roleHas[1].at("slow")["teamData"].size(), 5u);
  EXPECT_EQ(view->dic_type_user_roleHas[1].at("fast")["teamData"].size(), 2u);
  // A stopped fetch that failed is not sent again.
  net->Fail("GetPlayerTeamData", 1);
  net->Answer("GetPlayerTeamData", TeamAnswer(3));
  Open("p3", 3);
  Open("p4", 3);
  // At 60 frames a second this is two seconds, longer than the first retry pause of one second, so
  // a resend for p3 would show. The four requests are slow, fast, p3 and p4.
  Frames(120);
  EXPECT_EQ(Sent(), 4u);
  EXPECT_EQ(ShownLines().size(), 3u);
}

// The pauses double from 1 to 2 to 4 seconds, and each wait below adds a tenth of a second so that
// the resend has surely gone out.
TEST_F(TeamViewTest, ADeadBackendIsAskedAgainWithGrowingPausesUntilTheViewCloses) {
  net->Fail("GetPlayerTeamData", 10);
  Open("p1", 1);
  Frames(1);
  EXPECT_EQ(Sent(), 1u);
  Frames(66);  // 1.1 s
  EXPECT_EQ(Sent(), 2u);
  Frames(126);  // 2.1 s
  EXPECT_EQ(Sent(), 3u);
  Frames(246);  // 4.1 s
  EXPECT_EQ(Sent(), 4u);
  const auto bodies = net->Of("GetPlayerTeamData");
  // The two defaults differ, so the comparison also fails if the id is absent from both bodies.
  EXPECT_EQ(bodies[0].value("RequestId", "a"), bodies[3].value("RequestId", "b")) << "one request id";
  EXPECT_TRUE(view->obj_idlePannel->activeSelf());
  view->BtnClose();
  // Ten seconds is longer than another doubled pause of 8 seconds, so a retry that outlived the
  // close would be counted.
  Frames(600);
  EXPECT_EQ(Sent(), 4u);
  EXPECT_FALSE(view->obj_idlePannel->activeSelf());
}

TEST_F(TeamViewTest, TalentEntriesAndTransferNames) {
  struct Case {
    // All three parts must be readable for level and chips to count. In "35|7|un" the bad last
    // part also discards the 7, leaving level 1 and chips 0, while the line is still 35.
    const char* entry;
    int level, chips;
  } cases[] = {{"35|7|3", 7, 3}, {"35|7|un", 1, 0}, {"35=x|4", 1, 0}, {"35", 1, 0}};
  for (const Case& c : cases) {
    const auto e = UI_ChildRankRole::ReadTalent(c.entry);
    EXPECT_EQ(e.line, 35) << c.entry;
    EXPECT_EQ(e.level, c.level) << c.entry;
    EXPECT_EQ(e.chips, c.chips) << c.entry;
  }
  EXPECT_EQ(UI_ChildRankRole::TansferLevelName(0), "I");
  EXPECT_EQ(UI_ChildRankRole::TansferLevelName(2), "II");
  EXPECT_EQ(UI_ChildRankRole::TansferLevelName(3), "III");
  // The digit at the end of tansferID chooses the numeral, so "Bt2" shows II. The single talent
  // fills the first cell and leaves the second hidden.
  Json hero = {{"tankLine", 4}, {"level", 20}, {"tansferID", "Bt2"}, {"talent", {"35|7|3"}}};
  UI_RankUserContent::Ac_CallMe(Json{{"4", hero}}, false, 0);
  UI_ChildRankRole* slot = view->uI_ChildRankRoles[0].get();
  EXPECT_EQ(slot->tx_roleLv->text(), "Lv.20");
  EXPECT_TRUE(slot->im_tansfer->gameObject()->activeSelf());
  EXPECT_EQ(slot->im_tansfer->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(), "II");
  ASSERT_EQ(slot->shownTalents.size(), 1u);
  EXPECT_TRUE(slot->talentHeads[0]->gameObject()->activeSelf());
  EXPECT_FALSE(slot->talentHeads[1]->gameObject()->activeSelf());
}

}  // namespace
