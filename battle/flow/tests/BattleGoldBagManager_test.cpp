/*
 * Tests the gold bags of the idle loop from their appearance on the route to the credit in the
 * player's account. Bags come with the minute or from a mall grant, a tap collects them, and the
 * collected sum is uploaded to the embedded backend, whose answer brings the gold. SetUp logs in
 * and prepares the cleared level and the save before it builds the route and the bag manager.
 * Tests move real time by hand and compare the local count in dic_HaveItems[1] with the server's
 * own count, with injected faults losing or delaying an answer.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "backend/PlayFabManager.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/BattleGoldOne.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "data/AutoIncomeDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "levels/UI_AutoIncome.h"
#include "platform/backend/FaultInjector.h"
#include "state/tests/StateFixture.h"

namespace {

using platform::backend::Fault;
using platform::backend::FaultKind;

AutoIncomeDataClass Income(const std::string& level, float count) {
  AutoIncomeDataClass r;
  r.levelID = level;
  r._count = count;
  return r;
}

// A player past the guide in the idle loop with idle gold 100 per minute, one
// route of 16 waypoints, the bag manager, and the embedded backend with the demo
// tables where the player has cleared "1|40000" (idle gold 30, bags up to 15 a minute).
class GoldBagTest : public state_testing::StateTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_ASSETS) + "/tables";
    StateTest::SetUp();
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    engine::SceneManager::AddScene(1, "Battle", [] { engine::GameObject::Create("battle-root"); });
    Login();
    auto* pf = engine::GameObject::Create("PlayFabManager");
    // Has to survive scene loads: one test switches the scene during an upload and still expects
    // the answer to be credited.
    engine::GameObject::DontDestroyOnLoad(pf);
    pf->AddComponent<PlayFabManager>();
    backend().db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|40000', 0)").BindAll(playerId_).Run();
    s_ = MakeLoadedHolder();
    s_->levelMode = LevelMode::XunHuan;
    // This entry is what puts the player past the guide; the guide case further down removes it
    // and expects no bags.
    s_->dic_levelOpen["1|40011"] = 0;
    s_->dic_HaveItems[1] = 0;
    s_->dataAutoIncome =
        Holder<AutoIncomeDataClassObject>({Income("1|40011", 300), Income("2|40000", 0), Income("3|40000", 0)});
    // Templates are registered by name for the whole process, so later tests of this fixture find
    // the entry already there.
    if (!engine::Templates::Has("test.goldbag"))
      engine::Templates::Register("test.goldbag", [](const engine::Template& t, engine::Transform* parent) {
        return engine::GameObject::Create(t.name, parent);
      });
    MakeField();
    serverGold_ = ServerCount(1);
  }
  void MakeField() {
    // The points exist before GetWaypoint is added, and the route before GetWaypointManager, so
    // both components find their children in place whenever they look.
    auto* routes = engine::GameObject::Create("GetWaypointManager");
    auto* route = engine::GameObject::Create("Route_0", routes->transform());
    for (int i = 0; i < 16; ++i)
      engine::GameObject::Create("wp", route->transform())->transform()->SetPosition({0, 0, static_cast<float>(i)});
    route->AddComponent<GetWaypoint>();
    routes->AddComponent<GetWaypointManager>();
    bags_ = engine::GameObject::Create("BattleGoldBagManager")->AddComponent<BattleGoldBagManager>();
    bags_->obj_goldBagA = engine::Templates::Make("bagA", "test.goldbag");
    bags_->obj_goldBagB = engine::Templates::Make("bagB", "test.goldbag");
    Frames(1);
  }
  int OnField() const { return bags_->creatList ? static_cast<int>(bags_->creatList->size()) : 0; }
  int FieldGold() const {
    int sum = 0;
    if (bags_->creatList)
      for (auto& b : *bags_->creatList) sum += b ? b->_haveGold : 0;
    return sum;
  }
  // Needs at least one bag on the field, since front() of an empty list is undefined.
  void TapFirst() { BattleGoldBagManager::Ac_TouchGet(bags_->creatList->front()->transform(), false); }
  static void RealSeconds(float s) { engine::Engine::Get().StepSeconds(s); }
  // Counts uploads through the line logged for them, so it depends on that exact text.
  static int Sends() { return static_cast<int>(engine::LogSink::Get().Count("分钟累计的地面货币")); }

  SaveManager* s_ = nullptr;
  BattleGoldBagManager* bags_ = nullptr;
  std::int64_t serverGold_ = 0;
};

TEST_F(GoldBagTest, BagGoldIsAShareOfTheIdleGoldByTheFurthestVariant) {
  struct Case {
    std::vector<std::string> opened;
    int gold;
  };
  // With idle gold of 100 a minute, 50, 40 and 30 are shares of 50, 40 and 30 percent. Opened
  // levels stay in the save from one case to the next, so each row builds on the one before.
  for (const Case& c : std::vector<Case>{{{}, 50}, {{"2|40000"}, 40}, {{"2|40000", "3|40000"}, 30}}) {
    for (const auto& l : c.opened) s_->dic_levelOpen[l] = 0;
    bags_->_per = BattleGoldBagManager::GetPer();
    EXPECT_EQ(bags_->_GoldCount(), c.gold) << c.opened.size();
  }
}

TEST_F(GoldBagTest, BagsComeEveryRealMinuteEvenAtTimeScaleZeroAndTheEleventhTopsUpOne) {
  // Scaled time stands still at zero, so a bag can only come from the real clock: none after 59.5
  // seconds, one after 60.5.
  engine::Time::SetTimeScale(0);
  RealSeconds(59.5f);
  EXPECT_EQ(OnField(), 0);
  RealSeconds(1);
  ASSERT_EQ(OnField(), 1);
  EXPECT_EQ(bags_->creatList->front()->_haveGold, 50);
  EXPECT_EQ(bags_->_heapMinutes, 1);
  // Bags stand on the route, whose 16 points are fewer than the drawn range.
  for (int i = 0; i < 10; ++i) bags_->CreatGoldBag();
  // One bag was there and ten more were requested. Nine of them fill the field to ten, and the
  // last adds its 50 to an existing bag, so ten bags hold 550.
  EXPECT_EQ(OnField(), 10);
  EXPECT_EQ(FieldGold(), 11 * 50);
}

TEST_F(GoldBagTest, MallBagsHoldMinutesOfBagGold) {
  struct Case {
    int minutes, bags, minutesEach;
  };
  // Thirty minutes split evenly into 6 bags of 5, but 45 gives 10 of 4, which is 40, and 31 gives
  // 8 of 3, which is 24, so a remainder is dropped. Bags of earlier rows stay on the field, hence
  // the count by difference; the three rows together leave 24, so the limit of ten does not hold
  // for mall bags.
  for (const Case& c : std::vector<Case>{{30, 6, 5}, {45, 10, 4}, {31, 8, 3}, {2, 0, 0}, {1, 0, 0}}) {
    const int before = OnField();
    BattleGoldBagManager::Ac_CreatMallGold(c.minutes);
    EXPECT_EQ(OnField() - before, c.bags) << c.minutes;
    if (c.bags > 0) EXPECT_EQ(bags_->creatList->back()->_haveGold, c.minutesEach * 50) << c.minutes;
  }
  // The offline-income panel counts a tenth of at most 480 minutes.
  const int before = OnField();
  // 5000 is cut to 480 minutes and a tenth of that is 48, which becomes 10 bags of 4 minutes, each
  // worth 4 * 50 = 200.
  UI_AutoIncome::CreatBattleGoldBag(5000);
  EXPECT_EQ(OnField() - before, 10);
  EXPECT_EQ(bags_->creatList->back()->_haveGold, 4 * 50);
}

TEST_F(GoldBagTest, NoBagDuringAnAttemptTheGuideAnotherModeOrAPause) {
  auto* spawner = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  struct Case {
    const char* name;
    std::function<void()> set, undo;
  };
  const std::vector<Case> cases = {
      {"attempt", [&] { spawner->b_battleDoingToNextNewLevel = true; },
       [&] { spawner->b_battleDoingToNextNewLevel = false; }},
      {"guide", [&] { s_->dic_levelOpen.Remove("1|40011"); }, [&] { s_->dic_levelOpen["1|40011"] = 0; }},
      {"mode", [&] { s_->levelMode = LevelMode::Normal; }, [&] { s_->levelMode = LevelMode::XunHuan; }},
      {"pause", [] { SaveManager::gamePause = true; }, [] { SaveManager::gamePause = false; }},
  };
  for (const Case& c : cases) {
    c.set();
    // Long enough for one bag if nothing blocked it. Each case is undone before the next, so every
    // state has to hold the bags back by itself.
    RealSeconds(61);
    EXPECT_EQ(OnField(), 0) << c.name;
    c.undo();
  }
}

TEST_F(GoldBagTest, AfterATapTheRestGoTogetherAndTheFieldIsUploadedOnce) {
  // An hour on the server's clock at up to 15 gold a minute leaves room for 900, well above the
  // 150 collected here.
  serverNow_ += 3600;
  for (int i = 0; i < 3; ++i) bags_->CreatGoldBag();
  engine::Time::SetTimeScale(2);
  TapFirst();
  EXPECT_EQ(OnField(), 2);
  EXPECT_TRUE(bags_->b_startingGet);
  // The wait after the tap runs on real time: at speed 2, five scaled seconds would be over after
  // 2.5, yet both bags are still there at 4.9.
  RealSeconds(4.9f);
  EXPECT_EQ(OnField(), 2);
  RealSeconds(0.15f);
  EXPECT_EQ(OnField(), 1);
  // 0.5 scaled seconds apart: a quarter of a real second at speed 2.
  RealSeconds(0.3f);
  EXPECT_EQ(OnField(), 0);
  EXPECT_EQ(Sends(), 1);
  // The answer brings the grant and idle again.
  Frames(5);
  EXPECT_FALSE(BattleGoldBagManager::b_upCoinDoing);
  EXPECT_FALSE(bags_->b_startingGet);
  EXPECT_EQ(bags_->_heapMinutes, 0);
  // Three bags of 50 arrive as one grant from the single upload, and the server's count has to
  // rise by the same 150.
  EXPECT_EQ(s_->dic_HaveItems[1], 150);
  EXPECT_EQ(ServerCount(1), serverGold_ + 150);
}

TEST_F(GoldBagTest, ALostAnswerIsResentUnderItsIdAndGrantedOnce) {
  serverNow_ += 3600;
  client().faults().Add(Fault{FaultKind::DropAnswer, "UpLoadCoins_BattleGoldBag", 1, 0.1f});
  bags_->CreatGoldBag();
  TapFirst();
  // The first answer is lost; the resend waits a second of real time.
  RealSeconds(3);
  EXPECT_EQ(s_->dic_HaveItems[1], 50);
  // A rise of 50 and not 100 shows that the server handled the resend as the same upload.
  EXPECT_EQ(ServerCount(1), serverGold_ + 50);
  // Gives any further resend time to show up. A bag that appears in this minute adds nothing,
  // because nobody taps it.
  RealSeconds(60);
  EXPECT_EQ(s_->dic_HaveItems[1], 50);
}

TEST_F(GoldBagTest, APickDuringAnUploadGoesWithTheNextAndALevelSwitchStillCredits) {
  serverNow_ += 3600;
  client().faults().Add(Fault{FaultKind::Delay, "UpLoadCoins_BattleGoldBag", 1, 2.0f});
  bags_->CreatGoldBag();
  TapFirst();
  // The tapped bag was the only one on the field, so its upload starts at once, without the wait
  // for others.
  ASSERT_TRUE(BattleGoldBagManager::b_upCoinDoing);
  bags_->CreatGoldBag();
  TapFirst();
  EXPECT_EQ(Sends(), 1);
  EXPECT_EQ(bags_->goldList->size(), 1u);
  // The scene goes away while the first upload is in flight: its gold still lands.
  engine::SceneManager::LoadScene(1);
  RealSeconds(3);
  // Only the first bag's 50 is expected, because the second was still waiting in goldList when the
  // scene changed.
  EXPECT_EQ(s_->dic_HaveItems[1], 50);
  // The flag is static and outlives the manager, so it must be cleared even though the scene that
  // started the upload is gone.
  EXPECT_FALSE(BattleGoldBagManager::b_upCoinDoing);
}

TEST_F(GoldBagTest, AnAnswerOfNothingGrantsNothingAndResetsTheMinutes) {
  for (const char* answer : {"0", "-5", "12.5", "many"}) {
    // Both fields are set again for each answer, so every pass proves the reset anew and not just
    // the first.
    bags_->b_startingGet = true;
    bags_->_heapMinutes = 4;
    bags_->OverSet(platform::backend::Json(answer));
    EXPECT_EQ(bags_->_heapMinutes, 0) << answer;
    EXPECT_FALSE(bags_->b_startingGet) << answer;
    EXPECT_EQ(s_->dic_HaveItems[1], 0) << answer;
    EXPECT_TRUE(engine::LogSink::Get().Contains("服务器保存[同步捡到的货币]返回为0")) << answer;
  }
  // A positive whole number is granted, which shows that the zeros above come from the answers and
  // not from a grant that never works.
  bags_->OverSet(platform::backend::Json(7));
  EXPECT_EQ(s_->dic_HaveItems[1], 7);
}

}  // namespace
