/*
 * Drives the seven-day sign-in screen and the milestone reward list against the embedded local
 * backend, so a claim runs from a button through the server's records and back into the save
 * holder and the widgets. One fixture logs a player in, loads the holder and builds the screen;
 * the second derives from it and adds small reward tables. The holder s_ and the server's database
 * are separate stores: a test that expects a claim to succeed sets the progress in both, and one
 * that expects a refusal sets it only in s_. Answers are applied while Frames advances, so results
 * are read a few frames after the tap.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "platform/backend_local/LocalBackend.h"
#include "heroes/UI_ChBag.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "ui/UIManager.h"
#include "social/UI_DailyPackage.h"
#include "social/UI_ListReward.h"
#include "state/tests/StateFixture.h"

namespace {

using Json = PlayFabManager::Json;

// A logged-in player on the embedded backend with the demo tables and content.
class SocialRewardsTest : public state_testing::StateTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    Login();
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s_ = MakeLoadedHolder();
    s_->ArrDataPack = Json::array();
    for (int i = 0; i < 13; ++i) s_->ArrDataPack.push_back(Json{{"id", "1=1"}, {"idTips", "gift"}});
    for (const char* id : {"1=5000", "2=3000", "20=50", "r12=1", "36=1", "20=500|1=1000", "55=1"})
      s_->ArrDataPack.push_back(Json{{"id", id}, {"idTips", "signin"}});
  }
  // Builds one sign-in track in the form the holder keeps it, with every value as text: canGet is
  // the word "true" or "false" and count is the number of days already taken. The away argument
  // fills the minutes that decide whether the returning player's page may show.
  SaveManager::Dic<std::string, std::string> Track(int count, const std::string& canGet, int away = 0) {
    SaveManager::Dic<std::string, std::string> d;
    for (int day = 1; day <= 7; ++day) d["day" + std::to_string(day) + "_itemLine"] = std::to_string(12 + day);
    d["count"] = std::to_string(count);
    d["canGet"] = canGet;
    d["_huiguiMinutes"] = std::to_string(away);
    return d;
  }
  // Makes a new screen on each call, since pages and red points are set at start from the tracks
  // held at that moment. Fill dic_dailyLine_Status before calling it; the two frames give the
  // component time to start.
  UI_DailyPackage* Screen() {
    auto* go = engine::GameObject::Create("daily");
    auto* d = go->AddComponent<UI_DailyPackage>();
    d->redPointOut = engine::GameObject::Create("redOut");
    d->redPoint_qiandao0 = engine::GameObject::Create("red0");
    d->redPoint_qiandao1 = engine::GameObject::Create("red1");
    d->btn_page_qiandao0 = engine::GameObject::Create("page0")->AddComponent<engine::Button>();
    d->btn_page_qiandao1 = engine::GameObject::Create("page1")->AddComponent<engine::Button>();
    Frames(2);
    return d;
  }
  // Reads a day's state from the markers on its head, not from the track, so it proves what is
  // drawn. getOver is looked at first and wins if both markers are on; neither marker means
  // locked. Days count from 1, dayHead from 0.
  std::string Status(UI_DailyPackage* d, int day) {
    auto* head = d->uI_Out7Day->dayHead[day - 1].get();
    if (head->transform()->Find("getOver")->gameObject()->activeSelf()) return "getOver";
    if (head->transform()->Find("nowDay")->gameObject()->activeSelf()) return "canGet";
    return "lock";
  }
  SaveManager* s_ = nullptr;
};

// Days up to count are got, and the next one is claimable when canGet is "true". A count of 0 is
// the exception: day 1 is claimable even with "false". At count 7 there is no next day, so canGet
// changes nothing.
TEST_F(SocialRewardsTest, DayStatusesFollowTheCountAndCanGet) {
  struct Case {
    int count;
    const char* canGet;
    const char* days;  // one letter a day: g got, c claimable, l locked
  };
  for (const Case& c : {Case{0, "false", "cllllll"}, Case{3, "true", "gggclll"}, Case{3, "false", "gggllll"},
                        Case{7, "true", "ggggggg"}}) {
    std::string got;
    for (int day = 1; day <= 7; ++day) got += UI_DailyPackage::GetStaus(day, c.count, c.canGet)[0] == 'g' ? 'g'
                                              : UI_DailyPackage::GetStaus(day, c.count, c.canGet) == "canGet" ? 'c' : 'l';
    EXPECT_EQ(got, c.days) << c.count << " " << c.canGet;
  }
  // The returning page needs 21600 minutes away, which is 15 days of 1440 minutes, and the limit
  // itself counts. An empty track answers false rather than failing.
  EXPECT_FALSE(UI_DailyPackage::B_HuiGuiDailyCanShow(Track(0, "true", 21599)));
  EXPECT_TRUE(UI_DailyPackage::B_HuiGuiDailyCanShow(Track(0, "true", 21600)));
  EXPECT_FALSE(UI_DailyPackage::B_HuiGuiDailyCanShow({}));
  // A pack id with a leading r yields a hero number and an empty count, as the hero is not
  // counted. Otherwise the first entry gives the count, so "20=500|1=1000" reads as x500 and hero
  // stays -1.
  EXPECT_EQ(UI_Out7Day::ReadPackId("r12=1").hero, 12);
  EXPECT_EQ(UI_Out7Day::ReadPackId("r12=1").count, "");
  EXPECT_EQ(UI_Out7Day::ReadPackId("20=500|1=1000").count, "x500");
  EXPECT_EQ(UI_Out7Day::ReadPackId("20=500|r1=1").hero, -1) << "only a leading r is a hero";
}

TEST_F(SocialRewardsTest, PagesAndRedPointsAtStartAndAMissingReturningTrackHidesItsPage) {
  s_->dic_dailyLine_Status[0] = Track(3, "true");
  auto* d = Screen();
  EXPECT_TRUE(d->redPointOut->activeSelf());
  EXPECT_TRUE(d->redPoint_qiandao0->activeSelf());
  EXPECT_FALSE(d->btn_page_qiandao1->gameObject()->activeSelf()) << "no type 1: its page is hidden";
  // The full seven-day track hides its own page, while a returning track at exactly the minimum
  // time away shows the other one.
  s_->dic_dailyLine_Status[0] = Track(7, "false");
  s_->dic_dailyLine_Status[1] = Track(0, "true", 21600);
  auto* again = Screen();
  EXPECT_FALSE(again->btn_page_qiandao0->gameObject()->activeSelf());
  EXPECT_TRUE(again->btn_page_qiandao1->gameObject()->activeSelf());
  EXPECT_TRUE(again->redPoint_qiandao1->activeSelf());
}

TEST_F(SocialRewardsTest, AClaimAppliesTheServersDayOnceAndGivesTheHero) {
  // The server's track: day 4 (the hero) is today's.
  backend().db().Exec("SELECT 1");
  {
    // Only the count is changed and the whole record is written back, so the player's other day
    // data survives. Key "0" under package is the same track type as index 0 of
    // dic_dailyLine_Status; with 3 days taken, the next claim is day 4.
    auto day = platform::local::records::Get(backend().db(), playerId_, "day").value_or(Json::object());
    day["package"]["0"]["count"] = 3;
    platform::local::records::Put(backend().db(), playerId_, "day", day);
  }
  s_->dic_dailyLine_Status[0] = Track(3, "true");
  auto* d = Screen();
  d->BtnCallOut7DailyMp(0);
  EXPECT_EQ(Status(d, 3), "getOver");
  EXPECT_EQ(Status(d, 4), "canGet");
  EXPECT_EQ(Status(d, 5), "lock");
  auto* look = d->uI_Out7Day->dayHead[3]->transform()->Find("btn_lookRole")->gameObject();
  EXPECT_TRUE(look->activeSelf());
  int shownHero = -1;
  // Catches the hero number that the claim hands to the hero display, so the test can compare it
  // with the 12 in "r12=1".
  UI_ChBag::Action_CreatRoleAndShow = [&](int line) { shownHero = line; };
  d->uI_Out7Day->dayHead[3]->GetComponent<engine::Button>()->onClick.Invoke();
  // The wait screen is already up straight after the tap, before any frame has run; the grant and
  // the new count are checked only after the frames below.
  EXPECT_TRUE(UIManager::openWait);
  Frames(3);
  EXPECT_EQ(shownHero, 12);
  EXPECT_EQ(d->lastGrant, (std::vector<std::string>{"r12"}));
  // The claim moves the track from 3 to 4 and turns canGet off, so day 4 becomes got and nothing
  // is left to light the red point.
  EXPECT_EQ(s_->dic_dailyLine_Status[0]["count"], "4");
  EXPECT_EQ(s_->dic_dailyLine_Status[0]["canGet"], "false");
  EXPECT_EQ(Status(d, 4), "getOver");
  EXPECT_FALSE(d->redPoint_qiandao0->activeSelf());
  // A got head keeps its action; the server refuses a second claim today.
  d->uI_Out7Day->dayHead[3]->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(3);
  EXPECT_TRUE(Log().Contains("失败：返回为0"));
  EXPECT_EQ(s_->dic_dailyLine_Status[0]["count"], "4");
  // The seven-day panel is removed by closing; after one frame the screen's reference to it tests
  // false.
  d->BtnCloseSet();
  Frames(1);
  EXPECT_FALSE(d->uI_Out7Day);
}

// Adds an open reward list to the logged-in player, with tables small enough to work out each bar
// and sum by hand. The client has 4 season weeks from the start, but the server's record is left
// to each test.
class ListRewardTest : public SocialRewardsTest {
 protected:
  void SetUp() override {
    SocialRewardsTest::SetUp();
    auto row = [](int need, std::string item1) {
      LevelStageRewardDataClass r{};
      r._needStar = need;
      r.item1 = std::move(item1);
      return r;
    };
    // Milestones at 1, 3 and 6 against a week count of 4 give two reached rows and one unreached.
    // Item entries here separate id and count with a bar, unlike the "=" of the sign-in packs.
    s_->dataSeasonWeekCountReward =
        Holder<LevelStageRewardDataClassObject>({row(1, "20|50"), row(3, "20|80"), row(6, "20|150")});
    // The first two rows share the milestone 1 on purpose: the distance between them is zero,
    // which the bar calculation has to survive.
    s_->dataTalentWashReward = Holder<LevelStageRewardDataClassObject>({row(1, "1|3000"), row(1, "20|60"), row(5, "13|1")});
    s_->hasSeasonData = Json{{"weekCount", 4}};
    auto* go = engine::GameObject::Create("list");
    list_ = go->AddComponent<UI_ListReward>();
    list_->grid = engine::GameObject::Create("grid", go->transform());
    Frames(1);
  }
  float Bar(int row) { return list_->Rows()[row]->progressSlider->value(); }
  UI_ListReward* list_ = nullptr;
};

// A row's bar shows the way from its own milestone to the next. With 4 weeks, row 0 (1 to 3) is
// full, row 1 (3 to 6) stands at (4 - 3) / (6 - 3) = 1/3, and the last row has no next milestone,
// so its bar is hidden.
TEST_F(ListRewardTest, SeasonWeeksShowTheirStatesAndBarsAndOneTapClaimsBoth) {
  // Gives the server the same 4 weeks the client shows; the claim is judged by this record and not
  // by the client's number.
  platform::local::CloudContext ctx{backend().db(), backend(), backend().tables(), playerId_, kServerNow};
  platform::local::levels::PutDayRecord(ctx, "season", Json{{"weekCount", 4}});
  list_->CallMe(6);
  auto rows = list_->Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The status is 0 for a milestone not reached, 1 for one that can be claimed and 2 for one
  // already claimed.
  EXPECT_EQ(rows[0]->_statusID, 1);
  EXPECT_EQ(rows[1]->_statusID, 1);
  EXPECT_EQ(rows[2]->_statusID, 0);
  EXPECT_FLOAT_EQ(Bar(0), 1);
  EXPECT_NEAR(Bar(1), 1.0f / 3, 1e-5);
  EXPECT_FALSE(rows[2]->progressSlider->gameObject()->activeSelf());
  const std::int64_t diamonds = ServerCount(20);
  // Tapping one claimable row sends the indexes of both claimable rows, so item 20 grows by 50 +
  // 80 = 130. The same indexes are then kept in overSeasonWeekRewardList.
  rows[1]->BtnComplet();
  EXPECT_EQ(list_->lastSentLines, "['0','1']");
  Frames(3);
  EXPECT_EQ(ServerCount(20), diamonds + 130);
  EXPECT_EQ(list_->Rows()[0]->_statusID, 2);
  EXPECT_EQ(list_->Rows()[1]->_statusID, 2);
  EXPECT_EQ(s_->overSeasonWeekRewardList, (std::vector<int>{0, 1}));
}

TEST_F(ListRewardTest, EqualMilestonesFillTheBarAndAClaimPastTheServersCountIsRefused) {
  s_->hasBossFightData = Json{{"dayCount", 1}};
  list_->CallMe(7);
  EXPECT_FLOAT_EQ(Bar(0), 1) << "two milestones at 1: a full bar, not a division by zero";
  // The client's count says 1; the server holds no fight today.
  const std::int64_t gold = ServerCount(1);
  // Row 0 would give 3000 of item 1, so an unchanged server count shows that nothing was granted.
  list_->Rows()[0]->BtnComplet();
  Frames(3);
  EXPECT_EQ(ServerCount(1), gold);
  // The red point of the season list comes first.
  s_->hasSeasonData = Json{{"weekCount", 4}};
  list_->btn_seasonWeekCount = engine::GameObject::Create("season")->AddComponent<engine::Button>();
  list_->btn_bossFightCount = engine::GameObject::Create("boss")->AddComponent<engine::Button>();
  auto* r6 = engine::GameObject::Create("redPoint", list_->btn_seasonWeekCount->gameObject()->transform());
  auto* r7 = engine::GameObject::Create("redPoint", list_->btn_bossFightCount->gameObject()->transform());
  // Both points start dark, so a lit one can only come from the check. The client now holds
  // progress for both lists, yet only the season button's point lights.
  r6->SetActive(false);
  r7->SetActive(false);
  list_->BtnCheckRedPoint();
  EXPECT_TRUE(r6->activeSelf());
  EXPECT_FALSE(r7->activeSelf());
}

}  // namespace
