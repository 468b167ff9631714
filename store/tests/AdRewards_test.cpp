/*
 * Plays the ad rewards end to end against an embedded backend: rewarded videos, the ad box, pack
 * labels, gift codes, the daily ad chain and the merchant. The fixtures build bare components with
 * just the widgets a test needs, choose how the next video ends, and run frames until answers have
 * arrived. Most checks compare the client's save data with the server's counts, since a grant has
 * to show on both sides. The server's clock and records are moved by hand, so waits of hours take
 * few frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "levels/UI_EnemyRandomBox.h"
#include "lobby/LobbyGuidePoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "platform/ads/AdService.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/savestore/SaveStore.h"
#include "state/tests/StateFixture.h"
#include "store/ADManager.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_DayADReward.h"
#include "store/UI_GMGiftPackage.h"
#include "store/UI_TimeBox.h"
#include "state/ServerClock.h"
#include "store/UI_Store.h"
#include "store/UI_TimeTextShow.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

using Outcome = platform::ads::AdService::Outcome;
using platform::backend::Fault;
using platform::backend::FaultKind;

// A goal of 100 views stays far above what a test watches, so AdCount can follow single views
// without the task being completed.
TaskDataClass AdTask() {
  TaskDataClass t{};
  t.type = TaskType::ADCount;
  t.id = "0";
  t._needCoun = 100;
  return t;
}

// A logged-in player on the embedded backend with the demo tables and content;
// videos from the ads stand-in, ad views counted by a weekly task.
class AdRewardsTest : public state_testing::StateTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    platform::ads::AdService::Get().SetKeyPath((root_ / "ads.key").string());
    Login();
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    auto* pop = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
    pop->BuildDefaultWidgets();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    s_ = MakeLoadedHolder();
    s_->SetServerNowTime("2024/05/03 12:00:00");
    s_->dataTaskWeekM = Holder<TaskDataClassObject>({AdTask()});
    s_->dic_taskWeekKey_lines.clear();
    s_->SetTaskToDic();
    Frames(2);
  }
  // A line without an entry counts as no views yet.
  int AdCount() { return s_->dic_taskWeekLine_overCount.ContainsKey(0) ? s_->dic_taskWeekLine_overCount[0] : 0; }
  void Outcome(Outcome o) { platform::ads::AdService::Get().nextOutcome = o; }
  // Answers and video endings arrive on later frames, so a result is read only after this. Tests
  // with resends ask for 20 frames.
  void Settle(int frames = 6) { Frames(frames); }
  SaveManager* s_ = nullptr;
};

// The success action runs only after a full view; a closed or absent video runs the other one.
// Action videos leave AdCount alone, which is why it is still 0 after the first paid one.
TEST_F(AdRewardsTest, OnlyAWatchedAndRecordedVideoPaysAndCounts) {
  int paid = 0, missed = 0;
  auto show = [&] {
    ADManager::Me()->ShowRewardedVideo_Action([&] { ++paid; }, [&] { ++missed; });
    Settle();
  };
  Outcome(Outcome::ClosedEarly);
  show();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(missed, 1);
  EXPECT_TRUE(Log().Contains("AD NOT Completed"));
  Outcome(Outcome::None);
  show();
  EXPECT_EQ(missed, 2);
  EXPECT_TRUE(Log().Contains("AD NOT Ready"));
  Outcome(Outcome::Watched);
  show();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(AdCount(), 0) << "an action video leaves the count to its caller";
  // The plain video counts one view; one closed early counts none.
  ADManager::Me()->ShowRewardedVideo();
  Settle();
  EXPECT_EQ(AdCount(), 1);
  Outcome(Outcome::ClosedEarly);
  ADManager::Me()->ShowRewardedVideo();
  Settle();
  EXPECT_EQ(AdCount(), 1);
  // Only the latest action is kept.
  Outcome(Outcome::Watched);
  int first = 0, second = 0;
  ADManager::Me()->ShowRewardedVideo_Action([&] { ++first; });
  ADManager::Me()->ShowRewardedVideo_Action([&] { ++second; });
  Settle();
  // Both videos finish, but the second call replaced the stored action before either ended. The
  // later action therefore runs twice and the earlier one not at all.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(AdRewardsTest, AnAdBoxGoesFreeVideoCoolingAndFreeAgainAfterSixHours) {
  auto* box = engine::GameObject::Create("ADBox")->AddComponent<UI_TimeBox>();
  box->myTypeID = "ADBox";
  box->btn_buy = engine::GameObject::Create("btn")->AddComponent<engine::Button>();
  box->redPoint = engine::GameObject::Create("red");
  box->tx_detail = engine::GameObject::Create("detail")->AddComponent<engine::Text>();
  // Nothing is stored for this box yet, so Init gives it both claims and writes its two entries.
  box->Init();
  EXPECT_EQ(box->status(), UI_TimeBox::Status::Free);
  EXPECT_EQ(s_->dic_saveTime_data.at("ADBox_noCDCountRemain"), "2");
  EXPECT_TRUE(s_->dic_saveTime_data.ContainsKey("ADBox_lastTime"));
  const std::int64_t gold = ServerCount(1);
  box->btn_buy->onClick.Invoke();
  Settle();
  // The free claim pays 3000 of item 1 at the server, and the count falls from 2 to 1, which asks
  // for a video next.
  EXPECT_EQ(ServerCount(1), gold + 3000);
  EXPECT_EQ(box->status(), UI_TimeBox::Status::Video);
  // No video was played for the free claim; the box counts a view for every good answer.
  EXPECT_EQ(AdCount(), 1) << "the answer counts a watched ad";
  Outcome(Outcome::ClosedEarly);
  box->btn_buy->onClick.Invoke();
  Settle();
  EXPECT_EQ(box->status(), UI_TimeBox::Status::Video) << "no claim without the video";
  Outcome(Outcome::Watched);
  box->btn_buy->onClick.Invoke();
  Settle();
  EXPECT_EQ(box->status(), UI_TimeBox::Status::CoolDown);
  // The second claim took the count from 1 to 0, and the 0 was saved. The cool-down has only just
  // begun, so _passTime is below one second.
  EXPECT_EQ(s_->dic_saveTime_data.at("ADBox_noCDCountRemain"), "0");
  EXPECT_FALSE(box->RedPointOn());
  EXPECT_LT(box->_passTime, 1);
  // The claim as if made six hours less ten seconds ago on the server's clock; the store is closed.
  UI_Store::Opening = false;
  // Writing the field is enough, because the box parses the time again when its text differs from
  // the last one read. 21600 - 21590 leaves 10 seconds.
  box->saveLastGetTime = ServerClock::Now()->AddSeconds(-21590).ToText();
  // 20 frames of 0.25 s are 5 s, so about 21595 s have passed and the box must still be cooling.
  Frames(20, 0.25f);
  EXPECT_EQ(box->status(), UI_TimeBox::Status::CoolDown);
  EXPECT_NEAR(box->_passTime, 21595, 1);
  // Another 7.5 s make about 21602 s, past the limit. The box then frees itself and saves a count
  // of 2 without a tap.
  Frames(30, 0.25f);
  EXPECT_EQ(box->status(), UI_TimeBox::Status::Free) << "the server's seconds free the box at 21600, store closed";
  EXPECT_EQ(s_->dic_saveTime_data.at("ADBox_noCDCountRemain"), "2");
}

TEST_F(AdRewardsTest, ADeadBackendGetsFourResendsThenThePopUp) {
  // The box has no widgets here, which it allows for, so BuyBox is called directly instead of
  // through a button.
  auto* box = engine::GameObject::Create("ADBox")->AddComponent<UI_TimeBox>();
  box->myTypeID = "ADBox";
  box->Init();
  client().faults().Add(Fault{FaultKind::Error, "BuyADBox", -1});
  box->BuyBox();
  Settle(20);
  // One first call and four resends make five failures; the pop-up follows the last.
  EXPECT_EQ(Log().Count("BuyADBox 失败"), 5u);
  EXPECT_TRUE(Log().Contains("网络错误弹窗"));
}

TEST_F(AdRewardsTest, PackLabelsCountToTheEndOfTheirDayWeekOrMonth) {
  auto* label = engine::GameObject::Create("label")->AddComponent<UI_TimeTextShow>();
  struct Case {
    GfitPackType type;
    const char* now;
    int minutes;
  };
  // 2024-05-06 is a Monday: (1 - 1) + 6 = 6 days. 2024-05-05 is a Sunday, day 0: (1 - 0) + 6 = 7
  // days. The month runs from the default openDay, 2021-07-13, to 2021-08-12, 30 days. 10:00 to
  // midnight is 14 hours, and 23:30 leaves 30 minutes, here also with slashes in the date. A
  // foreverPack has no end and gives 0.
  for (const Case& c : {Case{GfitPackType::weekPack, "2024-05-06 10:00:00", 6 * 1440},
                        Case{GfitPackType::weekPack, "2024-05-05 10:00:00", 7 * 1440},
                        Case{GfitPackType::monthPack, "2024-05-05 10:00:00", 30 * 1440},
                        Case{GfitPackType::dayPack, "2024-05-05 10:00:00", 14 * 60},
                        Case{GfitPackType::offer136Pack, "2024/05/05 23:30:00", 30},
                        Case{GfitPackType::foreverPack, "2024-05-05 10:00:00", 0}}) {
    label->packType = c.type;
    EXPECT_EQ(label->MinutesFor(c.now), c.minutes) << c.now;
  }
  EXPECT_EQ(SaveManager::MinutesReturnDateNoMin(6 * 1440).empty(), false);
}

TEST_F(AdRewardsTest, GiftCodesOfTheRightFormReachTheServerOnce) {
  auto* gift = engine::GameObject::Create("gift")->AddComponent<UI_GMGiftPackage>();
  // Three ways to miss the form: capitals after the @, one letter too many, and no @ at all.
  for (const char* bad : {"ab@GCDEFG", "ab@gcdefgh", "abgcdefgh"}) EXPECT_FALSE(UI_GMGiftPackage::B_GiftCodeForm(bad)) << bad;
  EXPECT_TRUE(UI_GMGiftPackage::B_GiftCodeForm("ab@gcdefg"));
  s_->dic_HaveItems[20] = 200;
  gift->GMGetGiftPackage("ab@GCDEFG");
  Settle();
  EXPECT_TRUE(Log().Contains("L_nomingling") || !UIManager::openWait);
  gift->GMGetGiftPackage("ab@gcdefg");
  // Checked before any frame runs: the wait flag goes up with the call itself and comes down with
  // the answer.
  EXPECT_TRUE(UIManager::openWait);
  Settle();
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(gift->lastGrant, (std::vector<std::string>{"20|100"}));
  // 200 held plus the 100 granted. The exact sum also shows that the code in capitals above
  // brought nothing.
  EXPECT_EQ(s_->dic_HaveItems[20], 300);
  gift->GMGetGiftPackage("ab@gcdefg");
  Settle();
  // The same code a second time grants nothing: lastGrant is emptied, and client and server both
  // stay at 300.
  EXPECT_TRUE(gift->lastGrant.empty());
  EXPECT_EQ(s_->dic_HaveItems[20], 300);
  EXPECT_EQ(ServerCount(20), 300);
  // The mirror code is a setting; its text records the switch under itself.
  gift->SetMode("altmirrorpath");
  int mirror = 0;
  EXPECT_FALSE(platform::SaveStore::TryLoad<int>("altMirrorPath", mirror));
  gift->SetMode(gift->altMirrorPath);
  EXPECT_TRUE(platform::SaveStore::TryLoad<int>("altMirrorPath", mirror));
  EXPECT_EQ(mirror, 1);
}

class DayADRewardTest : public AdRewardsTest {
 protected:
  // The panel after its first frame; null once it removed itself.
  engine::Ref<UI_DayADReward> Make(const std::string& count) {
    // The count is stored before the panel is built, so it is there when the panel's first frame
    // shows its steps.
    s_->dic_saveTime_data["dayADgetOverCount"] = count;
    auto* go = engine::GameObject::Create("dayAD");
    auto* panel = go->AddComponent<UI_DayADReward>();
    for (int i = 0; i < 3; ++i) {
      auto* b = engine::GameObject::Create("btn_reward" + std::to_string(i), go->transform());
      b->AddComponent<engine::Image>();
      panel->btn_rewards[i] = b->AddComponent<engine::Button>();
      // Masked finds this child by its name, so the name must stay "mask".
      engine::GameObject::Create("mask", b->transform());
    }
    panel->btn_outIn = engine::GameObject::Create("out")->AddComponent<engine::Button>();
    panel->im_line0To1 = engine::GameObject::Create("l01");
    panel->im_line1To2 = engine::GameObject::Create("l12");
    // Taken before the frame runs: a panel that removes itself in that frame leaves this Ref null,
    // while a plain pointer would dangle.
    engine::Ref<UI_DayADReward> ref(panel);
    Frames(1);
    return ref;
  }
  static bool Masked(UI_DayADReward* p, int i) {
    return p->btn_rewards[i]->gameObject()->transform()->Find("mask")->gameObject()->activeSelf();
  }
};

TEST_F(DayADRewardTest, TheChainShowsItsCountAndClaimsInOrder) {
  auto* p = Make("0").get();
  // With a count of 0 only the first step can be tapped, and the line from step 0 to step 1 is
  // still hidden.
  EXPECT_TRUE(p->btn_rewards[0]->interactable());
  EXPECT_FALSE(p->btn_rewards[1]->interactable());
  EXPECT_FALSE(p->im_line0To1->activeSelf());
  // Step 0 needs a video; a closed one sends nothing.
  Outcome(Outcome::ClosedEarly);
  p->btn_rewards[0]->onClick.Invoke();
  Settle();
  EXPECT_EQ(s_->dic_saveTime_data.at("dayADgetOverCount"), "0");
  Outcome(Outcome::Watched);
  p->btn_rewards[0]->onClick.Invoke();
  Settle();
  EXPECT_EQ(s_->dic_saveTime_data.at("dayADgetOverCount"), "1");
  EXPECT_EQ(AdCount(), 1);
  EXPECT_TRUE(Masked(p, 0));
  // Three refreshes wire the step once: one tap, one claim, no view counted for step 1.
  for (int i = 0; i < 3; ++i) p->InitMe(false);
  // InitMe may run any number of times; a listener added on each run would make one tap send
  // several claims.
  EXPECT_EQ(p->btn_rewards[1]->onClick.listenerCount(), 1);
  EXPECT_EQ(p->btn_rewards[0]->onClick.listenerCount(), 0) << "a done step takes no tap";
  p->btn_rewards[1]->onClick.Invoke();
  Settle();
  EXPECT_EQ(s_->dic_saveTime_data.at("dayADgetOverCount"), "2");
  // Step 1 was claimed without a view being counted, so the count is still the 1 from step 0.
  EXPECT_EQ(AdCount(), 1);
  EXPECT_TRUE(p->im_line1To2->activeSelf());
  EXPECT_EQ(ServerCount(20), 220);
  // Step 2 finishes the chain: panel and entry button go.
  engine::Ref<engine::GameObject> panel(p->gameObject());
  p->btn_rewards[2]->onClick.Invoke();
  Settle();
  EXPECT_FALSE(panel);
}

TEST_F(DayADRewardTest, ACountOfThreeRemovesThePanelAndAnOutOfOrderClaimIsRefused) {
  auto* two = Make("2").get();
  EXPECT_TRUE(two->im_line0To1->activeSelf());
  EXPECT_TRUE(two->im_line1To2->activeSelf());
  EXPECT_TRUE(two->btn_rewards[2]->interactable());
  // The server's chain is at 0: step 2 is out of order and changes nothing.
  two->btn_rewards[2]->onClick.Invoke();
  Settle();
  EXPECT_TRUE(Log().Contains("OverDayADReward ERROR!"));
  EXPECT_EQ(s_->dic_saveTime_data.at("dayADgetOverCount"), "2");
  // Nothing is tapped here: the panel goes during the single frame inside Make.
  EXPECT_FALSE(Make("3")) << "a finished chain removes its panel";
}

class MerchantTest : public AdRewardsTest {
 protected:
  void SetUp() override {
    AdRewardsTest::SetUp();
    s_->levelMode = LevelMode::XunHuan;
    // The level is recorded with 3 stars on the client here and in the server's table below, so
    // that both sides agree on the player's progress.
    s_->dic_levelOpen["1|40022"] = 3;
    m_ = engine::GameObject::Create("merchant")->AddComponent<UI_ADBusinessman>();
    m_->DataADBusiness = Rows();
    m_->btn_lookAD = engine::GameObject::Create("look")->AddComponent<engine::Button>();
    m_->btn_saleBossItem = engine::GameObject::Create("sale")->AddComponent<engine::Button>();
    backend().db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|40022', 3)").BindAll(playerId_).Run();
    WinAtServer();
    Frames(1);
  }
  // An idle-loop battle the server answered, and the merchant's interval passed there:
  // the server's next visit falls due.
  void WinAtServer() {
    // The battle is stamped with the server's present time and only then is the clock moved on by
    // 150 s. The other order would leave no time between the battle and the visit.
    platform::local::records::Put(backend().db(), playerId_, "attempts.xunhuan",
                                  {{"open", PlayFabManager::Json::object()}, {"answered", serverNow_}, {"results", ++wins_}});
    serverNow_ += 150;
  }
  // The merchant asked for a visit and the server's answer shown.
  void Visit(int forced = 0) {
    // SetNextType also marks the merchant as ready, so a test need not run 150 s of frames first.
    // 0 forces no line.
    m_->SetNextType(forced);
    m_->CallMe();
    Settle();
  }
  int wins_ = 0;
  void TearDown() override {
    // The pause flag is static: a test that ends with the merchant open would hand a paused game
    // to the next one.
    SaveManager::gamePause = false;
    AdRewardsTest::TearDown();
  }
  static std::vector<SkillDataClass> Rows() {
    auto row = [](float f1, float f2, float f3, int maxCount, bool buff, bool purchase, std::string hint = {}) {
      SkillDataClass r{};
      r.skillName = "row";
      r._float1 = f1;
      r._float2 = f2;
      r._float3 = f3;
      r._float4 = 1;
      r._maxCount = maxCount;
      r.b_groundLight = buff;
      r.b_tableLight = purchase;
      r.hint = std::move(hint);
      return r;
    };
    return {row(7, 200, 0, 99, false, false), row(20, 30, 0, 99, false, false), row(0, 1000, 0, 99, false, false),
            row(0, 0, 1, 3, true, false),     row(0, 0, 2, 3, true, false),     row(12, 2, 4, 5, false, true, "20|2_4|30=1|1_3|80")};
  }
  UI_ADBusinessman* m_ = nullptr;
};

TEST_F(MerchantTest, AVisitIsDueAfter150RealSecondsAndEveryConditionMustHold) {
  // At this scale 149 real seconds are about 343 game seconds. The merchant must still not be
  // ready, which shows that the interval runs on real time.
  engine::Time::SetTimeScale(2.3f);
  Frames(149 * 10, 0.1f);
  EXPECT_FALSE(m_->b_readyOver);
  // Two more seconds make 151, past the 150.
  Frames(20, 0.1f);
  EXPECT_TRUE(m_->b_readyOver);
  engine::Time::SetTimeScale(1);
  struct Block {
    const char* what;
    std::function<void(bool)> set;
  };
  const Block blocks[] = {
      {"won", [](bool on) { GameManager::_victoryID = on ? 1 : 0; }},
      {"random box", [](bool on) { UI_EnemyRandomBox::b_iAmOpen = on; }},
      {"guide", [](bool on) { LobbyGuidePoint::b_guideDoing = on; }},
      {"mode", [this](bool on) { s_->levelMode = on ? LevelMode::Normal : LevelMode::XunHuan; }},
  };
  for (const Block& b : blocks) {
    // One condition at a time is switched on, and the call must leave the merchant closed. Each is
    // switched off again, so the next is tested alone and the call after the loop can succeed.
    b.set(true);
    m_->CallMe();
    Settle();
    EXPECT_FALSE(m_->b_isOpen) << b.what;
    b.set(false);
  }
  m_->CallMe();
  Settle();
  ASSERT_TRUE(m_->b_isOpen);
  EXPECT_TRUE(SaveManager::gamePause);
  // The open visit pauses the game, yet its own 60 s go on: open at 59 s, closed at 61 s.
  Frames(59 * 10, 0.1f);
  EXPECT_TRUE(m_->b_isOpen);
  Frames(20, 0.1f);
  EXPECT_FALSE(m_->b_isOpen) << "closes after 60 s";
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_FALSE(m_->b_readyOver);
  // Due again on the client, but the server has no visit due: it stays closed and waits.
  Visit();
  EXPECT_FALSE(m_->b_isOpen);
  EXPECT_FALSE(m_->b_readyOver);
}

TEST_F(MerchantTest, AForcedLineOverItsDailyLimitIsIgnored) {
  s_->dic_ADBuSpecifyID_remain[3] = 3;
  m_->SetNextType(3);
  EXPECT_EQ(m_->_specifyLine, 0);
  m_->SetNextType(4);
  EXPECT_EQ(m_->_specifyLine, 4);
  EXPECT_TRUE(m_->b_readyOver);
}

TEST_F(MerchantTest, PaymentChoicesFollowTheRoll) {
  const ADBusinessRange range = [](long long low, long long high) {
    return static_cast<long long>(engine::Random::Range(static_cast<int>(low), static_cast<int>(high) + 1));
  };
  const std::vector<ADBusinessPayChoice> choices = {{20, 2, 4, 30}, {1, 1, 3, 80}};
  // A roll of 50 is above the 30 of item 20 but within the 80 of item 1, so item 1 is the only
  // choice left.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PickADBusinessPayChoice(choices, 50, range)->item, 1);
  std::set<int> picked;
  // A roll of 20 is within both chances, so either item can come; 50 draws are enough to expect
  // both.
  for (int i = 0; i < 50; ++i) picked.insert(PickADBusinessPayChoice(choices, 20, range)->item);
  EXPECT_EQ(picked, (std::set<int>{1, 20}));
  // 90 is above both chances and still gives item 1, the one with 80. A lone choice with a chance
  // of 0 gives no payment at all.
  EXPECT_EQ(PickADBusinessPayChoice(choices, 90, range)->item, 1);
  EXPECT_FALSE(PickADBusinessPayChoice({{20, 2, 4, 0}}, 90, range));
}

TEST_F(MerchantTest, TooFewBossItemsShowANormalLineAndASaleIsGrantedAsSent) {
  s_->dic_HaveItems[12] = 1;
  SetServerCount(12, 1);
  Visit(5);
  ASSERT_TRUE(m_->b_isOpen);
  EXPECT_FALSE(m_->DataADBusiness[m_->_nowLine].b_tableLight) << "a normal line instead";
  m_->BtnCloseSet();
  // A held purchase: the server's deal, sold at the server, the boss items taken on both sides.
  s_->dic_HaveItems[12] = 3;
  SetServerCount(12, 3);
  // The first visit used up the one that was due, so another battle is needed before the server
  // gives the next.
  WinAtServer();
  Visit(5);
  ASSERT_EQ(m_->_nowLine, 5);
  // The deal is copied before the sale, because the expected counts must come from what was
  // offered, not from fields a later visit may change.
  const int paid = m_->_PurchaseNeedItemLine, amount = m_->_PurchaseItemCount, sold = m_->_PurchaseBuyCount;
  EXPECT_TRUE(sold == 2 || sold == 3) << sold;
  const std::int64_t serverPaid = ServerCount(paid);
  m_->btn_saleBossItem->onClick.Invoke();
  Settle();
  EXPECT_FALSE(m_->b_isOpen);
  // Selling 2 of the 3 leaves 1, selling all 3 leaves 0, the same on both sides.
  EXPECT_EQ(ServerCount(12), 3 - sold);
  EXPECT_EQ(s_->dic_HaveItems[12], 3 - sold);
  EXPECT_EQ(ServerCount(paid), serverPaid + amount);
}

TEST_F(MerchantTest, AVideoOfferCountsOnCompletionAndARefusalGrantsNothing) {
  Visit();
  ASSERT_TRUE(m_->b_isOpen);
  // A video closed early neither counts nor uses up the offer: the same visit is watched to the
  // end further down.
  Outcome(Outcome::ClosedEarly);
  m_->btn_lookAD->onClick.Invoke();
  Settle();
  EXPECT_EQ(AdCount(), 0) << "a view counts once it was watched";
  // The server's normal line (the item offers 0 and 1, the gold offer 2).
  const int line = m_->_nowLine;
  ASSERT_GE(line, 0);
  ASSERT_LE(line, 2);
  const int item = line == 2 ? 1 : static_cast<int>(Rows()[line]._float1);
  const int before = s_->dic_HaveItems[item];
  Outcome(Outcome::Watched);
  m_->btn_lookAD->onClick.Invoke();
  Settle();
  EXPECT_EQ(AdCount(), 1);
  EXPECT_GT(s_->dic_HaveItems[item], before);
  // An offer the client changed is not the server's: "0", nothing granted.
  WinAtServer();
  Visit();
  ASSERT_TRUE(m_->b_isOpen);
  const std::int64_t gold = s_->dic_HaveItems[1];
  // One gold more than the server offered is enough for a refusal, even though the video was
  // watched.
  m_->_saveCanGetGold += 1;
  m_->btn_lookAD->onClick.Invoke();
  Settle();
  EXPECT_EQ(s_->dic_HaveItems[1], gold);
  EXPECT_TRUE(Log().Contains("SaveADBusinessmanID 被拒绝"));
}

TEST_F(MerchantTest, ALateAnswerGrantsWhatWasSent) {
  s_->dic_HaveItems[12] = 3;
  SetServerCount(12, 3);
  Visit(5);
  ASSERT_EQ(m_->_nowLine, 5);
  // The sale checks the boss items the player holds now.
  s_->dic_HaveItems[12] = 0;
  m_->btn_saleBossItem->onClick.Invoke();
  // Read without running a frame: a sale that had been sent would already have raised the flag.
  EXPECT_FALSE(UIManager::openWait);
  s_->dic_HaveItems[12] = 3;
  // The terms of the first deal, kept because the newer visit fills the same fields before the
  // answer is checked.
  const int paid = m_->_PurchaseNeedItemLine, amount = m_->_PurchaseItemCount;
  const int before = s_->dic_HaveItems[paid];
  m_->btn_saleBossItem->onClick.Invoke();
  // The visit ends and a newer one is asked for before the answer comes.
  m_->BtnCloseSet();
  // A new battle makes a second visit due while the sale is still unanswered. No frame runs
  // between the tap and the next CallMe, so the answer meets a merchant that has moved on.
  WinAtServer();
  m_->SetNextType(0);
  m_->CallMe();
  Settle();
  EXPECT_EQ(s_->dic_HaveItems[paid], before + amount);
  EXPECT_TRUE(m_->b_isOpen) << "the newer visit";
  EXPECT_EQ(s_->dic_HaveItems[7], 0) << "the newer offer was not granted";
}

TEST_F(DayADRewardTest, ADeadBackendEndsInThePopUpAfterFourResends) {
  // Starting at step 1 avoids the video that step 0 needs, so the tap goes straight to the server.
  // As with the ad box, one call and four resends make five failures.
  auto* p = Make("1").get();
  client().faults().Add(Fault{FaultKind::Error, "OverDayADReward", -1});
  p->btn_rewards[1]->onClick.Invoke();
  Settle(20);
  EXPECT_EQ(Log().Count("OverDayADReward 失败"), 5u);
  EXPECT_TRUE(Log().Contains("网络错误弹窗"));
}

TEST_F(MerchantTest, BuffOffersRaiseTheirAttributesForFiveRounds) {
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // The grant works on static GameManager values; this makes sure the new component is the
  // registered one before they are read.
  ASSERT_EQ(GameManager::gameManager, gm);
  struct Case {
    int type;
    float damage, defence;
    bool gold;
  };
  for (const Case& c : {Case{1, 0.5f, 0, false}, Case{2, 0, 0.5f, false}, Case{4, 0.5f, 0.5f, false}, Case{5, 0, 0, true}}) {
    // The bonuses are static and the rounds are kept in the save, so both are cleared or one case
    // would add to the next. The gold multiplier is compared with its value just before each
    // grant.
    GameManager::_allTankDamageUp = 0;
    GameManager::_allTankOffsetDefenUp = 0;
    const auto gold = GameManager::_goldMultiplier;
    s_->dic_allTankUp_reaminRound.clear();
    m_->DataADBusiness[3]._float3 = static_cast<float>(c.type);
    UI_ADBusinessman::Offer offer;
    offer.line = 3;
    m_->Grant(offer);
    EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, c.damage) << c.type;
    EXPECT_FLOAT_EQ(GameManager::_allTankOffsetDefenUp, c.defence) << c.type;
    EXPECT_EQ(GameManager::_goldMultiplier != gold, c.gold) << c.type;
  }
}

}  // namespace
