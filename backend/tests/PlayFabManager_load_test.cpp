/*
 * Runs a logged-in player's data load against a local backend and checks the order of the calls,
 * what lands in SaveManager and what a bad answer does. LoadTest starts the backend, puts a
 * recorder in front of it and pumps frames until the load completes or the manager is gone. The
 * road tests run in process and over HTTP, the answer tests replace scripts or inject faults in
 * process, and the applier tests feed answers straight to the manager's appliers. Load needs a
 * backend and a login before it. A return to login removes both PlayFabManager::me and
 * SaveManager::me, so Load checks the first before it touches the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backend/PlayFabManager.h"
#include "backend/tests/LocalBackendRoad.h"
#include "backend/tests/RecordingTransport.h"
#include "content/BundleManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/HttpTransport.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace {

using platform::backend::BackendClient;
using platform::backend::Json;
using platform::local::CloudArgs;
using platform::local::CloudContext;
using platform::local::LocalBackend;
namespace answer = platform::local::answer;

// 2024-05-03 12:00:00 UTC.
constexpr std::int64_t kServerNow = 1714737600;

// The order matters: ExpectThreeSteps compares sends with this list by position, and the error
// test pairs it by index with its log lines.
const char* const kLoadCalls[] = {"LoadHaveRole", "GetUserItems", "GetLevelOpenData",
                                  "GetDay",       "GetStoreData", "GetTaskData"};

using backend_testing::RecordingTransport;

// The load's calls, in the order they were sent, with their frames.
std::vector<std::pair<std::string, int>> LoadSends(const RecordingTransport& t) {
  // Other traffic, such as a resend, is left out, so a step can be checked by its position in the
  // result.
  std::vector<std::pair<std::string, int>> out;
  for (const auto& c : t.sent)
    if (std::find(std::begin(kLoadCalls), std::end(kLoadCalls), c.first) != std::end(kLoadCalls)) out.push_back(c);
  return out;
}

// Sees the completion flag as the loading screen would, after every update.
class CompletionWatcher : public engine::Component {
 public:
  // Stays true once set, so a flag that is up for a single frame is still noticed.
  bool seen = false;

 protected:
  void LateUpdate() override { seen = seen || (PlayFabManager::me && PlayFabManager::me->loadingServerOver); }
};

// A logged-in player on the local backend with the demo content, and the
// backend service object of the login scene.
class LoadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A bare root object is enough for a return to login here; the real login scene is not built.
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    MakeManager();
  }
  void TearDown() override {
    // The client lets go of its transport before the backend behind it is stopped.
    BackendClient::Get().SetTransport(nullptr);
    backend_.Stop();
    EngineTest::TearDown();
  }
  void MakeManager() {
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    manager = go->AddComponent<PlayFabManager>();
  }
  void UseBackend(bool http) {
    // The backend holds its data file exclusively: close the previous one first.
    BackendClient::Get().SetTransport(nullptr);
    http_ = http;
    // The fixed clock is what the expected server time, weekday and daily counts in the tests rest
    // on.
    auto inner = backend_.Start(root_ / "backend", http, kServerNow);
    ASSERT_NE(inner, nullptr);
    // Fetched again at each start, because Answer registers its scripts on this object and the
    // previous backend is closed.
    embedded_ = backend_.embedded();
    auto r = std::make_unique<RecordingTransport>(std::move(inner));
    // Every start brings a new recorder, so calls must be read again and its counts begin at zero.
    calls = r.get();
    BackendClient::Get().SetTransport(std::move(r));
  }
  template <class F>
  void WithBackend(F&& f) {
    backend_.WithBackend(std::forward<F>(f));
  }
  void Login(const std::string& customId) {
    bool done = false;
    // An error also sets done, so a failed login is reported at once and does not use up the
    // remaining frames.
    BackendClient::Get().LoginWithCustomID({customId, true, ""}, [&](const auto&) { done = true; },
                                           [&](const auto& e) { ADD_FAILURE() << e.ErrorMessage; done = true; });
    Pump([&] { return done; });
  }
  void Pump(const std::function<bool()>& until, int frames = 600) {
    // Over http each frame first waits for an answer in flight: the frames count
    // as they do in process, whatever the machine's load.
    for (int i = 0; i < frames && !until(); ++i) {
      if (http_) BackendClient::Get().WaitForAnswer(std::chrono::seconds(10));
      Frames(1);
    }
  }
  // Runs the load until it completes or the player is back at login; counts
  // how often the completion flag went up.
  void Load() {
    // Clears the send order and the send counts, so what came before this load does not count. The
    // recorded bodies in calls->calls are kept.
    calls->sent.clear();
    calls->sends.clear();
    manager->StartGetData();
    bool last = false;
    Pump([&] {
      // The manager may be destroyed during a frame, so this comes before any use of the pointer.
      if (!PlayFabManager::me) return true;
      // Counts the flag going from down to up, not the frames in which it is up.
      if (manager->loadingServerOver && !last) ++raised;
      last = manager->loadingServerOver;
      // raised is a running total that Load does not reset, so a fixture can follow one completed
      // load with it; another Load after that would stop pumping at once.
      return raised > 0;
    });
    // A few more frames let work that follows completion run before the test looks at the state.
    if (PlayFabManager::me) Frames(3);
  }
  // Replaces one script's answer (embedded backend only).
  void Answer(const std::string& name, Json value) {
    // The value is captured by copy because the script answers long after this call has returned.
    embedded_->scripts().Register(name, [value](CloudContext&, const CloudArgs&) { return value; });
  }
  // Both singletons must be gone and the sign-out mark set. The default of -1 keeps a key that was
  // never written apart from a written 0.
  bool BackAtLogin() {
    return PlayFabManager::me == nullptr && SaveManager::me == nullptr &&
           engine::PlayerPrefs::GetInt("frmSignOut", -1) == 1;
  }
  bool Logged(const std::string& part, engine::LogLevel level = engine::LogLevel::Error) {
    for (const auto& l : Log().Texts(level))
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  PlayFabManager* manager = nullptr;
  RecordingTransport* calls = nullptr;
  LocalBackend* embedded_ = nullptr;
  backend_testing::LocalBackendRoad backend_;
  bool http_ = false;
  int raised = 0;
};

// The parameter names the transport. SetUp starts the backend but does not log in, so a test can
// seed a player first and then log in under that player's id.
class LoadRoadTest : public LoadTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    LoadTest::SetUp();
    UseBackend(std::string(GetParam()) == "http");
  }
  // The three steps: the heroes alone, then three calls in one frame in
  // order, then the last two once the first four answered.
  void ExpectThreeSteps() {
    const auto sent = LoadSends(*calls);
    ASSERT_EQ(sent.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sent[i].first, kLoadCalls[i]);
    EXPECT_LT(sent[0].second, sent[1].second);
    // Sends are listed in order, so equal frames for the second and the fourth put the third into
    // that frame too.
    EXPECT_EQ(sent[1].second, sent[3].second);
    EXPECT_LT(sent[3].second, sent[4].second);
    EXPECT_EQ(sent[4].second, sent[5].second);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(manager->startCheck);
    // The counter ends at five although six calls went out, so it must not be read as the number
    // of sends.
    EXPECT_EQ(manager->_getServerCount, 5);
  }
};

TEST_P(LoadRoadTest, ANewPlayerLoadsTheStartingSet) {
  Login("new-player");
  Load();
  ExpectThreeSteps();
  const SaveManager& s = *SaveManager::me;
  // The flag follows the hero answer and not the age of the account: here four starting heroes
  // arrive, while the answer ["1"] further down raises it.
  EXPECT_FALSE(SaveManager::itsNewGame);
  EXPECT_EQ(s.haveChList, (std::vector<int>{16, 26, 0, 2}));
  for (int ch : s.haveChList) {
    EXPECT_EQ(s.dic_ChKey_Level.at(ch), 1);
    EXPECT_EQ(s.dic_chKey_WeaKey.at(ch), "wea_" + std::to_string(ch));
  }
  EXPECT_EQ(s.dic_HaveItems.at(1), 2000);
  EXPECT_EQ(s.dic_HaveItems.at(20), 200);
  EXPECT_EQ(s.dic_HaveItems.at(47), 5);
  EXPECT_EQ(s.dic_HaveItems.at(50), 1);
  EXPECT_TRUE(s.dic_levelOpen.empty());
  // Day state is kept as text, even for counts, whereas the task counts below are numbers.
  EXPECT_EQ(s.dic_dailyLine_Status.at(0).at("count"), "0");
  EXPECT_EQ(s.list_RandomStoreLines->size(), 6u);
  EXPECT_TRUE(s.storeDataGetOver);
  EXPECT_EQ(s.dic_taskMainLine_overCount.at(0), 0);
  // In progress: no flag (a false flag would mean claimed).
  EXPECT_FALSE(s.dic_TaskOverSave_Main.contains(0));
  // The country code is kept in the manager's static and also written to the save store, so both
  // places are checked.
  EXPECT_EQ(PlayFabManager::countryCode, "US");
  EXPECT_EQ(platform::SaveStore::Load<std::string>("serverCountryCode"), "US");
  EXPECT_EQ(s.serverNowTime, "2024-05-03 12:00:00");
  // The fixed server clock stands on a Friday, the fifth day of the week.
  EXPECT_EQ(s.serverWeek, 5);
}

TEST_P(LoadRoadTest, AResultKeptFromAnEarlierRunIsResentOnceTheLoadIsOver) {
  Login("kept");
  // Kept before the load starts, as if an earlier run had left it behind.
  PlayFabManager::KeepResult(
      {"SaveLevelXunHuan", Json::parse(R"({"rc_saveLevel":"1|40000","rc_typeID":"40000"})"), "kept-1"});
  Load();
  EXPECT_EQ(raised, 1);
  // Both conditions are needed: one covers a result still in the store, the other a resend that is
  // on its way.
  Pump([&] { return PlayFabManager::KeptResults().empty() && manager->keptResendsInFlight() == 0; });
  // The new counts arrive with a later item read, so this needs a wait of its own. A new player
  // starts with 2000 of item 1 and 200 of item 20; the resend adds 200 and 20, which gives 2200
  // and 220.
  Pump([&] { return SaveManager::me->dic_HaveItems.at(1) == 2200; });
  const SaveManager& s = *SaveManager::me;
  EXPECT_EQ(s.dic_HaveItems.at(1), 2200);
  EXPECT_EQ(s.dic_HaveItems.at(20), 220);
  // Sent under its first id after the last load call, then the counts read again.
  std::vector<std::string> order;
  for (const auto& [name, frame] : calls->sent) order.push_back(name);
  const auto resend = std::find(order.begin(), order.end(), "SaveLevelXunHuan");
  ASSERT_NE(resend, order.end());
  EXPECT_GT(resend - order.begin(), std::find(order.begin(), order.end(), "GetTaskData") - order.begin());
  // The search starts at the resend, since the load itself has already sent GetUserItems once.
  EXPECT_NE(std::find(resend, order.end(), "GetUserItems"), order.end());
  // Bodies without a FunctionName read as empty text and are passed over. Each send of the result
  // has to carry the id it was kept with.
  for (const auto& [api, body] : calls->calls)
    if (body.value("FunctionName", "") == "SaveLevelXunHuan") EXPECT_EQ(body.value("RequestId", ""), "kept-1");
}

TEST_P(LoadRoadTest, TheSeasonedPlayerFillsEveryField) {
  // Seeded before the login, so that logging in as veteran finds a stored player.
  WithBackend([](LocalBackend& b) { ASSERT_TRUE(platform::local::playerdata::SeedPlayer(b, "veteran")); });
  Login("veteran");
  Load();
  ExpectThreeSteps();
  const SaveManager& s = *SaveManager::me;
  // Heroes.
  EXPECT_EQ(s.haveChList, (std::vector<int>{16, 26, 0, 2, 1, 3, 4, 5, 6, 7, 8, 24, 22, 15, 19}));
  EXPECT_EQ(s.dic_ChKey_Level.at(24), 65);
  EXPECT_EQ(s.dic_ChKey_Star.at(26), 2);
  EXPECT_EQ(s.dic_ChKey_StarChips.at(26), 3);
  EXPECT_EQ(s.dic_ChKey_SoulChips.at(24), 110);
  EXPECT_EQ(s.dic_ChKey_SoulLevel.at(24), 2);
  EXPECT_EQ(s.dic_ChKey_TraitsID.at(16), (std::vector<int>{1, 2}));
  // The hub's two full-star heroes: 15 (quality 3) with the 60 soul chips of its next
  // sublimation, 19 at full soul.
  EXPECT_EQ(s.dic_ChKey_Star.at(15), 9);
  EXPECT_EQ(s.dic_ChKey_StarChips.at(15), 36);
  EXPECT_EQ(s.dic_ChKey_SoulChips.at(15), 60);
  EXPECT_EQ(s.dic_ChKey_SoulLevel.at(15), 0);
  EXPECT_EQ(s.dic_ChKey_Star.at(19), 9);
  EXPECT_EQ(s.dic_ChKey_SoulLevel.at(19), 3);
  EXPECT_EQ(s.dic_ChKey_TalentIDs.at(16).at(0), 35);
  EXPECT_EQ(s.dic_ChKey_TalentIDs.at(16).at(2), 2);
  EXPECT_EQ(s.dic_chKey_WeaKey.at(24), "wea_24");
  EXPECT_EQ(s.dic_ChKey_tansfer.at(16), "At2");
  // A hero without a stored value gets no entry here, not an empty one.
  EXPECT_FALSE(s.dic_ChKey_tansfer.Find(24));
  EXPECT_EQ(s.dic_chKey_LockStatus.size(), 1u);
  // This map is keyed by text, unlike the hero maps above, which take the number.
  EXPECT_EQ(s.dic_chKey_LockStatus.at("16"), 1);
  // Items and account state.
  EXPECT_EQ(s.dic_HaveItems.at(1), 125000);
  EXPECT_EQ(s.dic_HaveItems.at(55), 1);
  EXPECT_EQ(PlayFabManager::userName, "Veteran");
  EXPECT_EQ(PlayFabManager::userGroup, "A1");
  EXPECT_EQ(s._lordHeadID, 3);
  EXPECT_EQ(s.list_haveLordHeadIDs, (std::vector<int>{0, 3, 12}));
  EXPECT_EQ(s.overStageRewardList, (std::vector<int>{0, 1, 2}));
  for (const auto* list : {&s.overStarRewardList, &s.overChongTuCountRewardList, &s.overBuildCountRewardList,
                           &s.overUseMoneyRewardList, &s.overSeasonWeekRewardList, &s.overTalentWashRewardList,
                           &s.overRuneUpRewardList})
    EXPECT_EQ(*list, std::vector<int>{0});
  for (const auto* list : {&s.overJiJinRewardList, &s.overOpenBoxRewardList, &s.overUseDiamondRewardList})
    EXPECT_EQ(*list, (std::vector<int>{0, 1}));
  EXPECT_EQ(s.dic_TechnologyLine_Level.at(4), 1);
  EXPECT_EQ(s.dic_TechnologyLine_Level.size(), 4u);
  EXPECT_EQ(s.dicWea_biuLine_buildBox->at(0).at("state"), "building");
  EXPECT_EQ(s.dicDevice_biuLine_buildBox->at(1).at("item"), "13|1");
  EXPECT_EQ(s.dicDevice_biuLine_buildBox->size(), 1u);
  EXPECT_EQ(s.dic_baodiType_count.at("weapon"), 7);
  EXPECT_EQ(s.dic_baodiType_count.at("device"), 2);
  EXPECT_EQ(s.dic_DevKey_Att.size(), 10u);
  EXPECT_FLOAT_EQ(s.dic_DevKey_Att.at("2|2|3").at("_float2"), 150);
  EXPECT_FLOAT_EQ(s.dic_DevKey_Att.at("0|2|1").at("level"), 3);
  // Seven devices here against ten attribute records: one that sits in a weapon slot, such as
  // 1|2|2 in wea_16 below, is not in this list.
  EXPECT_EQ(s.list_HaveDevice,
            (std::vector<std::string>{"3|2|4", "4|2|5", "0|2|21", "1|2|22", "2|2|23", "3|2|24", "4|2|25"}));
  // Weapons: every one's attributes, the bag's in arrival order, a stored lock read back.
  EXPECT_EQ(s.dic_WeaKey_Att.size(), 21u);
  EXPECT_FLOAT_EQ(s.dic_WeaKey_Att.at("3|4|1").at("skill+"), 2);
  EXPECT_FLOAT_EQ(s.dic_WeaKey_Att.at("9|3|4").at("level"), 29);
  EXPECT_EQ(s.list_BagHaveWeapons,
            (std::vector<std::string>{"wea_bag_1", "wea_bag_2", "3|4|1", "5|2|2", "7|3|3", "9|3|4"}));
  EXPECT_EQ(s.dic_weaKey_LockStatus.size(), 1u);
  EXPECT_EQ(s.dic_weaKey_LockStatus.at("3|4|1"), 1);
  // A slot's text repeats the slot number before the equals sign; an empty slot reads null after
  // it.
  EXPECT_EQ(s.dic_WeaKey_SlotID_DevKey.at("wea_16").at(1), "1=1|2|2");
  EXPECT_EQ(s.dic_WeaKey_SlotID_DevKey.at("wea_16").at(2), "2=null");
  EXPECT_EQ(s.dic_devKey_LockStatus.size(), 1u);
  EXPECT_EQ(s.dic_devKey_LockStatus.at("3|2|4"), 1);
  // Awakened stages as the server stored them, reached ones derived from the stored stars.
  const auto& role = s.dicHandBook_Type_Line_QIDOrStatus.at("role");
  // 2 is awakened, 1 is reached but not awakened, 0 is not reached. Hero 24 shows the first two
  // side by side, and hero 26 with its two stars has not reached stage 1.
  EXPECT_EQ(role.at(16).at(0), 2);
  EXPECT_EQ(role.at(24).at(1), 2);
  EXPECT_EQ(role.at(24).at(2), 1);
  EXPECT_EQ(role.at(26).at(1), 0);
  EXPECT_EQ(s.dicHandBook_Type_Line_QIDOrStatus.at("talent").at(35).at(0), 2);
  EXPECT_EQ(s.dic_SaveUse_Count.at("useDiamondCount"), 900);
  EXPECT_EQ(s.seasonOverTime, "2024-05-06 00:00:00");
  EXPECT_EQ(s.bossFightOverTime, "2024-05-04 00:00:00");
  EXPECT_EQ(s.dic_TalentLine_Chip.at(35), 40);
  EXPECT_EQ(s.dic_TalentLine_Level.at(3), 2);
  EXPECT_EQ(s.dic_newsKey_status.at("welcome"), 1);
  EXPECT_EQ(s.dic_newsKey_status.at("season1"), 0);
  EXPECT_EQ(s.serverNowTime, "2024-05-03 12:00:00");
  // Levels.
  // Normal and Hard 0 to 9 behind the claimed chests, and twenty idle levels.
  EXPECT_EQ(s.dic_levelOpen.size(), 40u);
  EXPECT_EQ(s.dic_levelOpen.at("2|9"), 3);
  EXPECT_EQ(s.dic_levelOpen.at("1|40029"), 3);
  // Day state.
  const auto& line = s.dic_dailyLine_Status.at(0);
  // Day lines are pack lines: the sign-in packs follow the 13 gift packs.
  EXPECT_EQ(line.at("day7_itemLine"), "19");
  EXPECT_EQ(line.at("name"), "L_daily_pack_0");
  EXPECT_EQ(line.at("count"), "3");
  EXPECT_EQ(line.at("canGet"), "true") << "the server judges today's claim";
  EXPECT_EQ(line.at("_huiguiMinutes"), "120");
  const auto& t = s.dic_saveTime_data;
  // Keys in this map join the record's name and the member's name with one underscore, so times
  // and counts of different boxes share one flat table.
  EXPECT_EQ(t.at("normalTalentBox_LastTime"), "2024-05-03 08:00:00");
  EXPECT_EQ(t.at("freeCount"), "0");
  EXPECT_EQ(t.at("goodTalentBox_LastTime"), "2024-05-02 20:00:00");
  EXPECT_EQ(t.at("ADBoxGold_noCDCountRemain"), "2");
  EXPECT_EQ(t.at("TXTalentBox_BaoDiCountQ4"), "18");
  EXPECT_EQ(t.at("TXTalentBox_BaoDiGetQ4"), "0");
  EXPECT_EQ(t.at("TXTalentBox_BaoDiCountQ3"), "4");
  EXPECT_EQ(t.at("remainGachaFree"), "0");
  // The seeded speed-ups are of no server day: today's count.
  EXPECT_EQ(t.at("BuildLine1_remainADCount"), "3");
  EXPECT_EQ(t.at("dayADgetOverCount"), "3");
  EXPECT_EQ(t.at("autoBattle_remainSecond"), "5400");
  // The seeded plays are of an earlier day: the server answers today's.
  EXPECT_EQ(s.hasChongTuData["remainCount"], 5);
  EXPECT_EQ(s.hasChallData["remainCountType_0"], 3);
  EXPECT_EQ(s.hasSeasonData["remainCount"], 5);
  EXPECT_EQ(s.hasSeasonData["weekCount"], 4);
  EXPECT_EQ(s.hasBossFightData["remainCount"], 3);
  EXPECT_EQ(s._buyJinJiTicketCount, 1);
  EXPECT_EQ(s._jinjiEndRewardStatus, 0);
  EXPECT_EQ(s.list_jinjiPointDeadBoxGetOver, (std::vector<int>{3, 7}));
  EXPECT_EQ(s._xunhuanSelectBattleLine, 12);
  EXPECT_EQ(s._xunhuanSelectBattleDiff, 1);
  EXPECT_EQ(s._xunhuanTypeMinus, 40000);
  // The key before the equals sign has the form used in dic_levelOpen, and the number after it is
  // the count.
  EXPECT_EQ(s.xunhuanLevelRebattleCount, "1|40029=2");
  EXPECT_EQ(s.list_GachaPointDetail, (std::vector<int>{35, 10, 4}));
  EXPECT_EQ(s.dic_ADBuSpecifyID_remain.at(2), 1);
  // Store state.
  EXPECT_EQ(s.list_RandomStoreLines->size(), 6u);
  EXPECT_EQ(s.saveRandomStoreLastTime, "2024-05-03 12:00:00");
  EXPECT_EQ(s.dic_DiaLimitStoreLine_Remain->size(), 3u);
  EXPECT_EQ(s.dic_SeasonLimitStoreLine_Remain->size(), 2u);
  EXPECT_EQ(s.dic_GiftPackLimitStoreLine_Remain.at("once").at(0), 0);  // bought once of one
  EXPECT_EQ(s.dic_GiftPackLimitStoreLine_Remain.at("week").at(1), 2);
  EXPECT_TRUE(s.has_vipCardData.contains("0"));
  EXPECT_EQ(s.ArrDataStoreGiftPack.size(), 13u);
  // A pack's contents stay one text: item and count joined by an equals sign, entries parted by
  // bars.
  EXPECT_EQ(s.ArrDataPack[1]["id"], "2=10000|36=2|16=1");
  EXPECT_EQ(s.ArrDataStoreVIPCard.size(), 3u);
  EXPECT_TRUE(s.hasSpecialHoliday.contains("DiamondDoubledDay"));
  EXPECT_TRUE(s.storeDataGetOver);
  // Task state: done lines flagged in all four kinds; lines in progress carry no flag.
  for (const auto* done : {&s.dic_TaskOverSave_Main, &s.dic_TaskOverSave_Branch, &s.dic_TaskOverSave_Daily,
                           &s.dic_TaskOverSave_Week}) {
    EXPECT_TRUE(done->at(0));
    if (done == &s.dic_TaskOverSave_Main) EXPECT_TRUE(done->at(1));
    else EXPECT_FALSE(done->contains(1));
  }
  EXPECT_EQ(s.dic_taskMainLine_overCount.at(1), 3);
  EXPECT_EQ(s.dic_taskBranLine_overCount.at(0), 5);
  EXPECT_EQ(s.dic_taskDailyLine_overCount.at(1), 0);
  EXPECT_EQ(s.dic_taskWeekLine_overCount.at(0), 7);
}

// The name generator ends each test's name with embedded or http, where an index would not tell
// which transport failed.
INSTANTIATE_TEST_SUITE_P(Transports, LoadRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------- replaced answers

class LoadAnswerTest : public LoadTest {
 protected:
  // In process, because Answer and the replaced scripts need direct access to the backend object.
  void SetUp() override {
    LoadTest::SetUp();
    UseBackend(false);
    Login("player");
  }
  // The smallest item answer that is accepted: 15 members, with an empty item list at 0, the
  // server time and weekday at 14 and a "0" for nothing stored in between. Tests overwrite single
  // members by index.
  static Json Items15() {
    Json a = Json::array({Json::array()});
    for (int i = 1; i < 15; ++i) a.push_back("0");
    a[14] = {{"nowTime", "2024/05/03 12:00:00"}, {"nowWeek", 5}};
    return a;
  }
};

TEST_F(LoadAnswerTest, BrokenAnswersReturnToLoginWithoutResending) {
  Json short14 = Items15();
  // One member short, 14 in place of 15, which refuses the whole answer.
  short14.erase(short14.size() - 1);
  Json noBossEnd = Items15();
  // Member 10 gives the end of the season but not that of the boss fight.
  noBossEnd[10] = {{"SeasonOverTime", "2024-05-06 00:00:00"}};
  // 40000 is above 32767, the largest signed 16-bit number.
  Json wideHero = Json::array({"0", {{"a", {{"tankLine", 40000}}}}});
  Json dupItem = Items15();
  // The same item twice: the second record, index 1 of member 0, is the one the log has to name.
  dupItem[0] = Json::parse(R"([{"item":"5","count":1},{"item":"5","count":2}])");
  // logPart is the text the error log must contain, in most rows the path to the member that broke
  // the answer.
  struct Case {
    const char* function;
    Json answer;
    const char* logPart;
  } cases[] = {
      {"LoadHaveRole", answer::None(), "LoadHaveRole"},
      {"LoadHaveRole", answer::Zero(), "LoadHaveRole"},
      {"LoadHaveRole", answer::JsonText(Json::array()), "LoadHaveRole[0]"},
      {"LoadHaveRole", answer::JsonText(Json::array({"0"})), "LoadHaveRole[1]"},
      {"LoadHaveRole", answer::JsonText(Json::array({"0", Json::array()})), "LoadHaveRole[1]"},
      {"LoadHaveRole", answer::JsonText(wideHero), "LoadHaveRole[1].a.tankLine"},
      {"GetUserItems", answer::JsonText(short14), "GetUserItems"},
      {"GetUserItems", answer::JsonText(noBossEnd), "GetUserItems[10]"},
      {"GetUserItems", answer::JsonText(dupItem), "GetUserItems[0][1]"},
      {"GetUserItems", Json("[not json"), "GetUserItems"},
      {"GetLevelOpenData", answer::JsonText(Json::parse(R"([{"levelInfo":"1|2","starInfo":1},{"levelInfo":"1|2","starInfo":2}])")),
       "GetLevelOpenData[1]"},
      {"GetDay", answer::JsonText(Json::parse(R"({"dailyPackage":{"package":{"x":{}}}})")), "GetDay.dailyPackage.package.x"},
      {"GetStoreData", answer::None(), "商店数据获取为NULL"},
      {"GetStoreData", answer::JsonText(Json::parse(R"({"randomStoreItem":[1]})")), "GetStoreData"},
      {"GetTaskData", answer::JsonText(Json::parse(R"({"season":{}})")), "GetTaskData.season"},
      {"GetTaskData", answer::JsonText(Json::parse(R"({"main":{"1":{"overCount":1,"status":1}}})")),
       "GetTaskData.main.1.status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.answer.dump());
    // Emptied in every round, so a line from the previous case cannot satisfy the check.
    Log().Clear();
    // Lowered first, so that the 1 found by BackAtLogin was written in this round.
    engine::PlayerPrefs::SetInt("frmSignOut", 0);
    // The previous case ended at login, which destroyed the manager.
    if (!PlayFabManager::me) MakeManager();
    // A script replaced by Answer stays replaced on its backend, so each case starts a new one and
    // logs in again on the new transport.
    UseBackend(false);
    Login("player");
    Answer(c.function, c.answer);
    auto* watcher = engine::GameObject::Create("watcher")->AddComponent<CompletionWatcher>();
    // The watcher has to survive the return to login to report on the whole round, which is why it
    // is destroyed by hand below.
    engine::GameObject::DontDestroyOnLoad(watcher->gameObject());
    Load();
    // The watcher looks inside the frame; Load looks between frames and could miss a flag that
    // went up and down within one.
    EXPECT_FALSE(watcher->seen);
    engine::Object::Destroy(watcher->gameObject());
    EXPECT_TRUE(BackAtLogin());
    EXPECT_TRUE(Logged(c.logPart));
    // A broken answer is final: it is not asked for again, as a failed read of the schedule would
    // be.
    EXPECT_EQ(calls->sends[c.function], 1);
    // Lets queued destruction finish before the next case builds its objects.
    Frames(2);
  }
}

TEST_F(LoadAnswerTest, AnErrorOnAnyCallReturnsToLoginWithItsLine) {
  // One line per call, in the order of kLoadCalls.
  const char* lines[] = {"角色数据,获取失败！", "item,获取失败！",  "关卡数据,获取失败！",
                         "每日每周数据，获取失败！", "商店数据获取失败", "任务数据，获取失败！"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kLoadCalls[i]);
    Log().Clear();
    // Just the manager is made anew; the backend and the login from SetUp stay in use through all
    // six rounds.
    if (!PlayFabManager::me) MakeManager();
    // Removes the previous round's fault, so one call alone fails in each round.
    BackendClient::Get().faults().Clear();
    BackendClient::Get().faults().Add({platform::backend::FaultKind::DropAnswer, kLoadCalls[i], 1, 0});
    Load();
    EXPECT_TRUE(BackAtLogin());
    EXPECT_TRUE(Logged(lines[i]));
    EXPECT_EQ(calls->sends[kLoadCalls[i]], 1);
    Frames(2);
  }
}

TEST_F(LoadAnswerTest, TolerableAnswersStillComplete) {
  // Heroes 5 and 7 both come twice. The first record wins: a has no level, so hero 5 gets level 1
  // and not the 3 of b, and hero 7 keeps talent 4 from "4|2" while the 9 and the level 2 of d are
  // dropped.
  Answer("LoadHaveRole", answer::JsonText(Json::parse(
                             R"(["0",{"a":{"tankLine":5},"b":{"tankLine":5,"level":3},)"
                             R"("c":{"tankLine":7,"talent":["4|2"]},"d":{"tankLine":7,"talent":["9"],"level":2}}])")));
  // A zero is accepted as a day answer and leaves the day maps empty, while the same zero breaks
  // the hero call in the test above.
  Answer("GetDay", answer::Zero());
  Load();
  ASSERT_EQ(raised, 1);
  const SaveManager& s = *SaveManager::me;
  EXPECT_EQ(s.haveChList, (std::vector<int>{5, 7}));
  EXPECT_EQ(s.dic_ChKey_Level.at(5), 1);
  EXPECT_EQ(s.dic_ChKey_Level.at(7), 1);
  EXPECT_EQ(s.dic_ChKey_TalentIDs.at(7).at(0), 4);
  // A duplicate hero is reported in the log, yet the load goes on.
  EXPECT_TRUE(Logged("dic_ChKey_TalentID_QualityID 已存在角色5"));
  EXPECT_TRUE(Logged("dic_ChKey_TalentID_QualityID 已存在角色7"));
  EXPECT_TRUE(s.dic_dailyLine_Status.empty());
  EXPECT_TRUE(s.dic_saveTime_data.empty());
}

TEST_F(LoadAnswerTest, ANewAccountLoadsNoHeroesAndCompletes) {
  // With "1" in front, the missing second member is accepted; with "0" in front the same short
  // array counts as broken.
  Answer("LoadHaveRole", answer::JsonText(Json::array({"1"})));
  Load();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(SaveManager::itsNewGame);
  EXPECT_TRUE(SaveManager::me->haveChList.empty());
}

TEST_F(LoadAnswerTest, AReturnToLoginDuringStepTwoStartsOverWithAFreshHolder) {
  // Holds the item answer back, so that step two stays open while the player returns to login.
  BackendClient::Get().faults().Add({platform::backend::FaultKind::Delay, "GetUserItems", 1, 5.0f});
  manager->StartGetData();
  // GetDay is the last of the three calls in step two, so the delayed one has been sent by now.
  Pump([&] { return calls->sends["GetDay"] == 1; });
  // A Ref tests false once its object is destroyed, which shows that the old holder is really
  // gone.
  engine::Ref<engine::GameObject> oldHolder(SaveManager::me->gameObject());
  manager->ErrorToRetrun(false);
  Frames(2);
  EXPECT_FALSE(oldHolder);
  EXPECT_EQ(PlayFabManager::me, nullptr);
  Frames(400);  // the late answer finds nobody
  EXPECT_EQ(SaveManager::me, nullptr);

  MakeManager();
  Load();
  ASSERT_EQ(raised, 1);
  ASSERT_FALSE(LoadSends(*calls).empty());
  // The new load begins at the first step and does not pick up where the old one stopped.
  EXPECT_EQ(LoadSends(*calls).front().first, "LoadHaveRole");
  EXPECT_EQ(SaveManager::me->haveChList.size(), 4u);
}

// ---------------------------------------------------------------- the appliers' rules

class ApplierTest : public LoadAnswerTest {
 protected:
  void SetUp() override {
    LoadAnswerTest::SetUp();
    // Creates the holder that a load would normally bring along, so the appliers have somewhere to
    // write. The base SetUp has logged in but has not loaded.
    s = SaveManager::EnsureHolder();
  }
  bool Items(const Json& a) { return manager->LoadServer_HaveItems_OverSet(answer::JsonText(a)); }
  SaveManager* s = nullptr;
};

TEST_F(ApplierTest, ItemRecordsAndAccountState) {
  Json a = Items15();
  // An id with a letter is skipped and logged, a count of NaN becomes 0 and is logged, and an id
  // given as a number works like one given as text.
  a[0] = Json::parse(R"([{"item":"3a","count":1},{"item":"7","count":"NaN"},{"item":300,"count":4}])");
  // An empty head id leaves the current one alone: the 6 set below stays until the second answer
  // brings 12.
  a[3] = {{"lordHead", ""}};
  // baodi goes to its own counter and newGameBuild is no line either, so the weapon table exists
  // but is empty.
  a[6] = Json::parse(R"({"weapon":{"baodi":4,"newGameBuild":1},"device":{}})");
  a[8] = Json::parse(R"({"t":{"1":{"1":3},"2=3":{"0":1}}})");
  // Levels without chips are accepted; the chip map just stays empty.
  a[11] = Json::parse(R"({"level":{"2":9}})");
  s->_lordHeadID = 6;
  ASSERT_TRUE(Items(a));
  EXPECT_FALSE(s->dic_HaveItems.contains(3));
  EXPECT_EQ(s->dic_HaveItems.at(7), 0);
  EXPECT_EQ(s->dic_HaveItems.at(300), 4);
  EXPECT_TRUE(Logged("3a此itemID包含特殊字符"));
  EXPECT_TRUE(Logged("服务器中道具7的count是NaN"));
  EXPECT_EQ(s->_lordHeadID, 6);
  EXPECT_EQ(s->dic_baodiType_count.at("weapon"), 4);
  EXPECT_TRUE(s->dicWea_biuLine_buildBox && s->dicWea_biuLine_buildBox->empty());
  const auto& slots = s->dicHandBook_Type_Line_QIDOrStatus.at("t");
  EXPECT_EQ(slots.size(), 1u);
  EXPECT_EQ((std::vector<int>{slots.at(1).at(0), slots.at(1).at(1), slots.at(1).at(2), slots.at(1).at(3)}),
            (std::vector<int>{0, 3, 0, 0}));
  EXPECT_EQ(s->dic_TalentLine_Level.at(2), 9);
  EXPECT_TRUE(s->dic_TalentLine_Chip.empty());

  Json b = Items15();
  b[0] = "0";
  b[3] = {{"lordHead", "12"}};
  ASSERT_TRUE(Items(b));
  EXPECT_EQ(s->_lordHeadID, 12);
}

TEST_F(ApplierTest, NoItemsGetZeroForEveryItemRowOnceTablesLoad) {
  Json a = Items15();
  a[0] = "0";
  ASSERT_TRUE(Items(a));
  // The zeros need one entry per item row, and the table with those rows is not there yet.
  EXPECT_TRUE(s->dic_HaveItems.empty());
  auto items = std::make_shared<ItemDataClassObject>();
  items->Table = std::make_shared<ItemDataClassObject::TableType>();
  // Four rows give the ids 0 to 3, each with a count of 0.
  items->Table->Rows = std::make_shared<std::vector<ItemDataClass>>(4);
  s->dataItemM = items;
  // The flag goes up after the table is in place, since the waiting work reads the rows once it
  // sees the flag.
  BundleManager::b_getlocalDataOver = true;
  Frames(2);
  EXPECT_EQ(s->dic_HaveItems.size(), 4u);
  EXPECT_EQ(s->dic_HaveItems.at(3), 0);
}

TEST_F(ApplierTest, DayStoreAndTaskRules) {
  const Json day = Json::parse(R"({"dailyPackage":{"package":{"4":{"data":{"name":"L_no_such_term"},"count":2,
    "_huiguiMinutes":30}},"saveTime":{"ADBoxX":{"lastTime":"2024-05-03 10:00:00","_noCDCountRemain":"1"},
    "TXTalentBox":{"baodiCount":"5"}}}})");
  ASSERT_TRUE(manager->LoadServerGetDay_Overset(answer::JsonText(day)));
  const auto& line = s->dic_dailyLine_Status.at(4);
  // canGet is absent from the record and reads as empty text, neither true nor false.
  EXPECT_EQ(line.at("canGet"), "");
  EXPECT_EQ(line.at("name"), "L_no_such_term");
  EXPECT_EQ(line.at("_huiguiMinutes"), "30");
  EXPECT_EQ(s->dic_saveTime_data.at("ADBoxX_lastTime"), "2024-05-03 10:00:00");
  // The member already begins with an underscore and lastTime does not, yet both keys end up with
  // exactly one.
  EXPECT_EQ(s->dic_saveTime_data.at("ADBoxX_noCDCountRemain"), "1");
  // A bare "5" gives no Q4 count at all and a Q3 count of "0".
  EXPECT_FALSE(s->dic_saveTime_data.contains("TXTalentBox_BaoDiCountQ4"));
  EXPECT_EQ(s->dic_saveTime_data.at("TXTalentBox_BaoDiCountQ3"), "0");

  const Json store = Json::parse(R"({"randomStoreItem":[3,1],"lastTime":"2024/05/03 11:00:00",
    "limitDiamondStoreItem":{"8":1},"limitSeasonStoreItem":{},"limitPackStoreItem":{"once":{"0":1,"00":5}},
    "DataStoreGiftPack":[],"DataPack":[],"DataStoreVIPCard":[],"SpecialHoliday":{}})");
  // Set by hand, so that the store answer's own step from 3 to 4 can be seen.
  manager->_getServerCount = 3;
  ASSERT_TRUE(manager->GetServer_GetStoreData_OverSet(answer::JsonText(store)));
  EXPECT_EQ(manager->_getServerCount, 4);
  EXPECT_EQ(s->saveRandomStoreLastTime, "2024-05-03 11:00:00");
  EXPECT_EQ(s->dic_GiftPackLimitStoreLine_Remain.at("once").at(0), 1);
  // The answer has no card member, which leaves null and not an empty object.
  EXPECT_TRUE(s->has_vipCardData.is_null());
  EXPECT_TRUE(s->storeDataGetOver);

  s->dic_TaskOverSave_Daily[2] = true;
  const Json tasks = Json::parse(R"({"daily":{"2":{"overCount":4,"status":"0"},"3":{"overCount":1}}})");
  ASSERT_TRUE(manager->LoadServer_GetTaskData_Overset(answer::JsonText(tasks)));
  EXPECT_TRUE(s->dic_TaskOverSave_Daily.at(2));
  EXPECT_EQ(s->dic_taskDailyLine_overCount.at(2), 4);
  EXPECT_FALSE(s->dic_TaskOverSave_Daily.contains(3));
  EXPECT_EQ(s->dic_taskDailyLine_overCount.at(3), 1);
}

TEST_F(ApplierTest, TheRecordReaders) {
  // Numbers may come as text. The missing _float2 is filled with 0, while _oneFloat1Att stays out
  // unless it is sent.
  const auto dev = PlayFabManager::GetDataToSetDevAtt(Json::parse(R"({"_float1":"0.5","level":2})"));
  EXPECT_FLOAT_EQ(dev.at("_float1"), 0.5f);
  EXPECT_FLOAT_EQ(dev.at("_float2"), 0);
  EXPECT_FALSE(dev.contains("_oneFloat1Att"));
  // A missing ratetime falls back to 3.5, an unknown numeric member is kept, and the devSlot
  // members are left out because they are not attributes.
  const auto wea = PlayFabManager::GetDataToSetWeaAtt(Json::parse(R"({"damageWL":"12","extra":2,"devSlot0":"x"})"));
  EXPECT_FLOAT_EQ(wea.at("ratetime"), 3.5f);
  EXPECT_FLOAT_EQ(wea.at("damageWL"), 12);
  EXPECT_FLOAT_EQ(wea.at("extra"), 2);
  EXPECT_FALSE(wea.contains("devSlot0"));
  // A device record without a required member breaks the item answer.
  Json a = Items15();
  // Unlike the readable record above, this one has no level. One such device refuses the entire
  // answer, and the log names its path.
  a[7] = Json::parse(R"({"d1":{"_float1":1}})");
  EXPECT_FALSE(Items(a));
  EXPECT_TRUE(Logged("GetUserItems[7].d1"));
}

}  // namespace
