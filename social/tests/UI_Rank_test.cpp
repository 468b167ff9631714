/*
 * Tests how the ranking screen loads its boards in groups, keeps them and draws rows. The main
 * group takes one GetRankData and three GetPlayFabRankData requests, the JinJi group three of the
 * latter. Answers are queued by function name and used in order, so the boss fight board has to be
 * queued first in its group. Loaded groups are reused until b_rankNeedUpData asks for fresh data,
 * and a failed load leaves its group to be fetched again.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "engine/assets/Template.h"
#include "social/UI_Rank.h"
#include "social/UI_RankChild.h"
#include "social/tests/RankFixture.h"

namespace {

using Json = platform::backend::Json;

// Gives scores falling from 100, so the list is already in rank order. The position counts from 0,
// and without one the field is left out altogether, as opposed to being sent as null.
Json Board(int entries, std::optional<long long> position) {
  Json list = Json::array();
  for (int i = 0; i < entries; ++i)
    list.push_back({{"StatValue", 100 - i}, {"Profile", {{"DisplayName", "P" + std::to_string(i)}, {"PlayerId", "id" + std::to_string(i)}}}});
  Json out = {{"data", {{"Leaderboard", list}}}};
  if (position) out["myPosition"] = *position;
  return out.dump();
}

class RankTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    auto* go = Node("UI_Rank");
    rank = go->AddComponent<UI_Rank>();
    rank->grid = Node("grid", go->transform());
    rank->im_load = Node("im_load", go->transform());
    rank->im_No = Node("im_No", go->transform());
    rank->myRankBox = Node("myRankBox", go->transform());
    rank->tx_myRank = Node("tx_myRank", go->transform())->AddComponent<engine::Text>();
    rank->ui_rankChild = engine::Templates::Make("rankChild", UI_RankChild::kRowBuilder);
    rank->ui_rankChild_TG = engine::Templates::Make("rankChildTG", UI_RankChild::kRowBuilder, {{"heads", 3}});
  }
  std::size_t Sent(const std::string& fn) const { return net->Of(fn).size(); }
  // Counts requests for one board by its name, which tells a group's refetch apart from other
  // traffic; each comparison adds 0 or 1.
  std::size_t SentBoard(const std::string& name) const {
    std::size_t n = 0;
    for (const Json& b : net->Of("GetPlayFabRankData")) n += b["FunctionParameter"].value("rc_rankName", "") == name;
    return n;
  }
  int Rows() const { return rank->grid->transform()->childCount(); }
  UI_RankChild* Row(int i) const { return rank->grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_RankChild>(); }
  // Queues one complete main group. Only the boss fight board has content, so the rows a test sees
  // come from its argument.
  void AnswerMain(const Json& boss) {
    net->Answer("GetRankData", Json(Json{{"tongguan", Json::object()}}.dump()));
    net->Answer("GetPlayFabRankData", boss);
    net->Answer("GetPlayFabRankData", Board(0, std::nullopt));
    net->Answer("GetPlayFabRankData", Board(0, std::nullopt));
  }

  UI_Rank* rank = nullptr;
};

TEST_F(RankTest, TheMainGroupLoadsSoonAfterStartAndShowsTheBossFightBoard) {
  AnswerMain(Board(4, 3));
  Frames(1);
  // The load starts a little after the screen does, so one frame is too early for any request.
  EXPECT_EQ(Sent("GetPlayFabRankData"), 0u);
  Frames(30);
  EXPECT_EQ(Sent("GetRankData"), 1u);
  EXPECT_EQ(Sent("GetPlayFabRankData"), 3u);
  EXPECT_FALSE(rank->co_load.running());
  EXPECT_FALSE(rank->im_load->activeSelf());
  ASSERT_EQ(Rows(), 4);
  // The first three places show a medal and leave the number empty. From the fourth on the number
  // is printed, so index 3 gives "4".
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Row(i)->im_rank123->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Row(i)->tx_rank->text(), "");
  }
  EXPECT_FALSE(Row(3)->im_rank123->gameObject()->activeSelf());
  EXPECT_EQ(Row(3)->tx_rank->text(), "4");
  EXPECT_EQ(rank->tx_myRank->text(), "4");
  // Opening again reuses the boards.
  rank->BtnCallMe(UI_Rank::kBossFight);
  Frames(2);
  EXPECT_EQ(Sent("GetPlayFabRankData"), 3u);
}

// The place shown is the position plus 1, up to 1000. Larger, negative and absent positions all
// read "1000+". The values 65536 and 70000 would shrink to 0 and 4464 in a 16-bit integer, and the
// first of them would then show as place 1.
TEST_F(RankTest, OwnPlaceText) {
  struct Case {
    std::optional<long long> position;
    const char* shown;
  } cases[] = {{0, "1"}, {999, "1000"}, {1000, "1000+"}, {-1, "1000+"}, {std::nullopt, "1000+"}, {70000, "1000+"}, {65536, "1000+"}};
  for (const Case& c : cases) {
    // Forgets the place from the previous case and asks for new data; otherwise the boards already
    // loaded would be reused.
    rank->rankName_myRank.clear();
    PlayFabManager::b_rankNeedUpData = true;
    AnswerMain(Board(1, c.position));
    rank->GetData(UI_Rank::kBossFight);
    Frames(6);
    EXPECT_EQ(rank->tx_myRank->text(), c.shown) << c.position.value_or(-99);
  }
}

TEST_F(RankTest, AFailedOrNullAnswerEndsTheLoadAndTheNextChoiceFetchesAgain) {
  net->Answer("GetRankData", Json(Json{{"tongguan", Json::object()}}.dump()));
  net->Fail("GetPlayFabRankData", 1);
  net->Answer("GetPlayFabRankData", nullptr);
  net->Answer("GetPlayFabRankData", Board(0, std::nullopt));
  rank->GetData(UI_Rank::kSeason);
  Frames(5);
  EXPECT_FALSE(rank->co_load.running()) << "the load ended";
  EXPECT_FALSE(rank->im_load->activeSelf());
  // One failed request and one null answer spoil the whole group, so the next choice sends all
  // three board requests again, six in total.
  EXPECT_EQ(rank->_dataGetOverCount, 0) << "the group counts as not fetched";
  AnswerMain(Board(2, 1));
  rank->GetData(UI_Rank::kBossFight);
  Frames(6);
  EXPECT_EQ(Sent("GetPlayFabRankData"), 6u);
  EXPECT_EQ(Rows(), 2);
}

TEST_F(RankTest, AWinRefetchesOnlyTheGroupLoadedNext) {
  AnswerMain(Board(2, 0));
  rank->GetData(UI_Rank::kBossFight);
  Frames(6);
  for (int i = 0; i < 3; ++i) net->Answer("GetPlayFabRankData", Board(1, 5));
  rank->GetData(UI_Rank::kJinJiL);
  Frames(6);
  EXPECT_EQ(SentBoard("Rank_JinJi_L"), 1u);
  PlayFabManager::b_rankNeedUpData = true;
  for (int i = 0; i < 3; ++i) net->Answer("GetPlayFabRankData", Board(1, 5));
  // Choosing the M board reloads its whole group, which is why the L board's count rises to 2
  // although it was not chosen.
  rank->GetData(UI_Rank::kJinJiM);
  Frames(6);
  EXPECT_EQ(SentBoard("Rank_JinJi_L"), 2u) << "the JinJi group fetched again";
  rank->GetData(UI_Rank::kBossFight);
  Frames(6);
  EXPECT_EQ(SentBoard("Rank_BossFight"), 1u) << "the main group kept its boards";
  EXPECT_EQ(Rows(), 2);
}

TEST_F(RankTest, BossFightChosenDuringTheJinJiLoadIsShownWhenItEnds) {
  AnswerMain(Board(3, 0));
  rank->GetData(UI_Rank::kBossFight);
  Frames(6);
  rank->GetData(UI_Rank::kJinJiH);  // answers "1": not JSON objects, counted as failed
  rank->GetData(UI_Rank::kBossFight);
  // The choice is noted at once, while the JinJi load is still running; the rows follow when that
  // load ends, from the boards already held.
  EXPECT_EQ(rank->_nowType, UI_Rank::kBossFight);
  Frames(6);
  EXPECT_FALSE(rank->co_load.running());
  EXPECT_EQ(rank->_lastSelectType, UI_Rank::kBossFight);
  EXPECT_EQ(Rows(), 3);
}

TEST_F(RankTest, FirstClearRowsShowTheirHeadsHighestLevelFirst) {
  // The chosen level picks the list inside tongguan by the same "1|40000" key. The switch to "1|1"
  // below finds no records, and the empty notice appears.
  s->_getLevelID = "1|40000";
  Json rec = {{"teamLevel", 12}, {"allDamage", 0}, {"userName", "<size=300>X"}, {"lordHead", "2"},
              {"role", {{"3", {{"tankLine", 3}, {"level", 2}}}, {"5", {{"tankLine", 5}, {"level", 9}}}}}};
  net->Answer("GetRankData", Json(Json{{"tongguan", {{"1|40000", {rec}}}}}.dump()));
  for (int i = 0; i < 3; ++i) net->Answer("GetPlayFabRankData", Board(0, std::nullopt));
  rank->GetData(UI_Rank::kFirstClear);
  Frames(6);
  ASSERT_EQ(Rows(), 1);
  UI_RankChild* row = Row(0);
  EXPECT_EQ(row->tx_point->text(), "12");
  EXPECT_EQ(row->tx_userName->parsedText(), "<size=300>X") << "another player's name shows as typed";
  EXPECT_EQ(row->lordHeadID, 2);
  s->_getLevelID = "1|1";
  rank->GetData(UI_Rank::kFirstClear);
  Frames(2);
  EXPECT_TRUE(rank->im_No->activeSelf());
}

TEST_F(RankTest, RewardRowsSkipBandsWithoutAFirstReward) {
  std::vector<MyDataClass> bands(5);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    bands[i].type = "band" + std::to_string(i);
    // Band 1 gets "0" in place of an item and count, which means no first reward. It is skipped
    // without ending the list, so five bands give four rows.
    bands[i].rankItem1 = i == 1 ? "0" : "1|" + std::to_string(10 * (i + 1));
  }
  rank->dataRankReward_BossFight = social_testing::TableOf<MyDataClassObject>(bands);
  rank->gridReward = Node("gridReward", rank->transform());
  rank->ui_rankChildReward = engine::Templates::Make("rankReward", UI_RankChild::kRowBuilder);
  AnswerMain(Board(1, 0));
  rank->GetData(UI_Rank::kBossFight);
  Frames(8);
  EXPECT_EQ(rank->gridReward->transform()->childCount(), 4);
}

}  // namespace
