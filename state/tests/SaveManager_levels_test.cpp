/*
 * Follows battle results from SaveManager through PlayFabManager to the embedded backend and back.
 * A win is stored as a kept result with a request id before it is answered, resent under that same
 * id on failure, and dropped once the server answers, whether it grants or refuses. The request id
 * is what lets a repeated result count once. A recording transport around the embedded one lists
 * the calls sent and can fail chosen ones, while the fault injector loses answers after the
 * service has handled them. Defeats and the layer choice travel the same route but leave no kept
 * copy in the cases tested here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "battle/flow/EnemyOpen.h"
#include "engine/core/SceneManager.h"
#include "platform/backend/FaultInjector.h"
#include "platform/savestore/SaveStore.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using platform::backend::Fault;
using platform::backend::FaultKind;
using Json = SaveManager::Json;

Json Records(std::initializer_list<std::pair<int, int>> items) {
  Json out = Json::array();
  // The item id is text and the count a number, as in the server's records. JSON equality tells
  // "1" from 1, so the expected values must use the same types.
  for (const auto& [item, count] : items) out.push_back(Json{{"item", std::to_string(item)}, {"count", count}});
  return out;
}

// A new player in the idle loop, with the backend service object of the login
// scene, on the embedded backend with the demo tables.
class SaveManagerLevelsTest : public StateTest {
 protected:
  void SetUp() override {
    // Assigned ahead of the base set-up, which brings up the backend and so needs the table folder
    // by then.
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    // Kept results live in this store and outlast a holder, so leftovers from an earlier test
    // would be found and resent here.
    platform::SaveStore::DeleteAll();
    // The network pop-up sends the player back to login after repeated failures, so that scene has
    // to exist for the tests that lose results.
    engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
    Login();
    MakeManager();
    s_ = MakeLoadedHolder();
    s_->levelMode = LevelMode::XunHuan;
    Frames(2);
  }
  void MakeManager() {
    auto* go = engine::GameObject::Create("PlayFabManager");
    // Keeps the manager across scene loads. Tests that end up back at login still lose it and call
    // this helper again to play the next login.
    engine::GameObject::DontDestroyOnLoad(go);
    manager_ = go->AddComponent<PlayFabManager>();
  }
  std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) override {
    // The recorder takes ownership of the embedded transport and is itself owned by the caller;
    // calls_ is only a view into it and is valid as long as the client keeps the transport.
    auto r = std::make_unique<backend_testing::RecordingTransport>(std::move(embedded));
    calls_ = r.get();
    return r;
  }
  // Returns one id for each send, in sending order, so a resend shows up as the same id repeated
  // and a fresh call as a new one.
  std::vector<std::string> RequestIdsOf(const std::string& function) {
    std::vector<std::string> out;
    for (const auto& [api, body] : calls_->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == function)
        out.push_back(body.value("RequestId", ""));
    return out;
  }
  // Fails the function's next `times` calls (every one for -1) before they reach the service.
  std::function<std::optional<platform::backend::BackendError>(const std::string&, const Json&)> FailEvery(
      const std::string& function, int times) {
    // Held through a shared pointer because std::function copies its target; all copies then count
    // down the same number.
    auto left = std::make_shared<int>(times);
    return [function, left](const std::string&, const Json& body) -> std::optional<platform::backend::BackendError> {
      if (body.value("FunctionName", "") != function || *left == 0) return std::nullopt;
      // Only a positive count is lowered. With -1 it never reaches 0, so the function keeps
      // failing until failWith is replaced.
      if (*left > 0) --*left;
      platform::backend::BackendError e;
      e.ErrorMessage = platform::backend::errors::kFailedToReceive;
      return e;
    };
  }
  int ServerLevels() {
    auto q = backend().db().Prepare("SELECT COUNT(*) FROM levels WHERE player_id = ?1");
    q.BindAll(playerId_);
    // COUNT yields one row even for a player without levels, so the single step is enough and the
    // result is then 0.
    q.Step();
    return static_cast<int>(q.Int(0));
  }

  SaveManager* s_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  backend_testing::RecordingTransport* calls_ = nullptr;
};

TEST_F(SaveManagerLevelsTest, AWinIsGrantedByTheServerAndMirrored) {
  s_->SaveLevelToServer("1|40000", 1, false);
  EXPECT_TRUE(SaveManager::saveLevelDataDoing);
  // The level is entered locally as soon as the win is saved, before any answer. The -1 stands for
  // a missing entry, which keeps the check from dereferencing null.
  EXPECT_EQ(s_->dic_levelOpen.Find("1|40000") ? *s_->dic_levelOpen.Find("1|40000") : -1, 0);
  const auto kept = PlayFabManager::KeptResults();
  // The copy is already in the store while the request is still under way; if it were written only
  // on failure, a closed game would lose the win.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].functionName, "SaveLevelXunHuan");
  EXPECT_EQ(kept[0].args, Json::parse(R"({"rc_saveLevel":"1|40000","rc_typeID":"40000"})"));
  Frames(5);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  EXPECT_EQ(s_->serverBackLevelItemArr, Records({{1, 200}, {2, 120}, {3, 5}, {20, 20}}));
  for (const auto& [item, count] : std::vector<std::pair<int, int>>{{1, 200}, {2, 120}, {3, 5}, {20, 20}}) {
    EXPECT_EQ(s_->dic_HaveItems[item], count) << item;
    EXPECT_EQ(s_->dic_delayItemShow[item], count) << item;
  }
  // The server holds 2200 while the local count shows 200: the answer carries only the gain, and
  // this holder started with no counts.
  EXPECT_EQ(ServerCount(1), 2200);
  EXPECT_EQ(s_->saveChatDetail, "5|1");
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  // A single send, carrying the id stored with the kept copy. Both must agree for a later resend
  // to be recognised.
  EXPECT_EQ(RequestIdsOf("SaveLevelXunHuan"), std::vector<std::string>{kept[0].requestId});
}

TEST_F(SaveManagerLevelsTest, TheAnswerIsMirroredRecordByRecordAndNamesTheNextLine) {
  auto* spawner = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  struct Case {
    int line;
    const char* broadcast;
  };
  // The broadcast names the line after the current one, capped at 60: 10 gives 11, 59 gives 60,
  // and 70 also gives 60.
  for (const Case c : {Case{10, "5|11"}, Case{59, "5|60"}, Case{70, "5|60"}}) {
    spawner->_xh_nowLine = c.line;
    // Json("[]") is a JSON string holding the text of an array, not an array. The answer arrives
    // in that form and the method parses it.
    s_->OverSet_SaveLevelXunHuan(Json("[]"));
    EXPECT_EQ(s_->saveChatDetail, c.broadcast);
  }
  // Records that cannot be read are logged and left out.
  s_->OverSet_SaveLevelXunHuan(Json(R"([{"item":"3","count":2},{"item":"x","count":1},{"item":"4","count":-1},7])"));
  // Of the four records only the first survives; an item that is not a number, a negative count
  // and a bare 7 account for the three log lines.
  EXPECT_EQ(s_->serverBackLevelItemArr, Records({{3, 2}}));
  EXPECT_EQ(s_->dic_HaveItems[3], 2);
  EXPECT_FALSE(s_->dic_HaveItems.contains(4));
  EXPECT_EQ(Log().Count("SaveLevelXunHuan 回答中的物品无法读取"), 3u);
  // A missing answer: logged, the flag lowered, nothing else changed.
  SaveManager::saveLevelDataDoing = true;
  // A marker that any broadcast would overwrite, used to show that a missing answer returns before
  // the chat text is set.
  s_->saveChatDetail = "kept";
  s_->OverSet_SaveLevelXunHuan(std::nullopt);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  EXPECT_EQ(s_->saveChatDetail, "kept");
  EXPECT_EQ(s_->serverBackLevelItemArr, Records({{3, 2}}));
  EXPECT_TRUE(Log().Contains("服务器保存[通关XunHuan收益]失败！"));
}

TEST_F(SaveManagerLevelsTest, BossFightSendsNothing) {
  s_->levelMode = LevelMode::BossFight;
  s_->SaveLevelToServer("1|0", 1, false);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  // Gives a wrongly queued request time to go out; without these frames the empty call list would
  // prove little.
  Frames(3);
  EXPECT_TRUE(RequestIdsOf("SaveLevelXunHuan").empty());
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
}

// A JinJi win is kept and sent with its stars, the monster's level and point;
// without an attempt the server refuses it, which ends the kept copy.
TEST_F(SaveManagerLevelsTest, AJinJiWinIsSentAsAKeptResult) {
  s_->levelMode = LevelMode::JinJi;
  s_->_jinji_monsterLevel = 35;
  s_->_jinjiMode_EnemyPointID = 7;
  s_->SaveLevelToServer("1|60002", 3, false);
  EXPECT_TRUE(SaveManager::saveLevelDataDoing);
  // Unlike the XunHuan win, the level is not entered in the local map when the result is sent.
  EXPECT_FALSE(s_->dic_levelOpen.contains("1|60002"));
  const auto kept = PlayFabManager::KeptResults();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].functionName, "SaveLevelJinJi");
  EXPECT_EQ(kept[0].args, Json::parse(
                              R"({"rc_saveLevel":"1|60002","rc_saveLevelStar":3,"rc_monsterLevel":"35","rc_enemyPoint":7})"));
  // The number of frames to the answer is not fixed here, so the loop stops as soon as the flag
  // falls and gives up after 20.
  for (int i = 0; i < 20 && SaveManager::saveLevelDataDoing; ++i) Frames(1);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  EXPECT_EQ(RequestIdsOf("SaveLevelJinJi"), std::vector<std::string>{kept[0].requestId});
}

TEST_F(SaveManagerLevelsTest, ARefusalIsAnAnswerAndEndsTheKeptCopy) {
  s_->SaveLevelToServer("1|40002", 1, false);  // not the next level
  Frames(5);
  EXPECT_FALSE(SaveManager::saveLevelDataDoing);
  // An empty array, not a missing answer: the refusal was read as a result without items. That is
  // why the copy is dropped instead of being resent on every later load.
  EXPECT_EQ(s_->serverBackLevelItemArr, Json::array());
  EXPECT_TRUE(s_->dic_HaveItems.empty());
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  EXPECT_EQ(ServerLevels(), 0);
}

TEST_F(SaveManagerLevelsTest, ResultsLostOnTheWayAreResentAfterTheNextLoadAndAppliedOnce) {
  struct Case {
    const char* what;
    FaultKind kind;
    const char* level;
    int gold;
  };
  // The order of the cases matters. The second level is open only because the first was applied,
  // and the final count of two levels relies on both.
  for (const Case c : {Case{"answers lost", FaultKind::DropAnswer, "1|40000", 200},
                       Case{"requests lost", FaultKind::DropRequest, "1|40001", 245}}) {
    SCOPED_TRACE(c.what);
    // A lost request fails on its way; a lost answer after the service handled the call.
    if (c.kind == FaultKind::DropAnswer) client().faults().Add(Fault{c.kind, "SaveLevelXunHuan", -1, 0.1f});
    else calls_->failWith = FailEvery("SaveLevelXunHuan", -1);
    // Taken anew in each pass because the server's gold carries over from one case to the next.
    const std::int64_t before = ServerCount(1);
    // The log is not cleared between cases, so the lines of this pass are found as a difference.
    const std::size_t resendLines = Log().Count("SaveLevelXunHuan执行失败，准备再次进行");
    s_->SaveLevelToServer(c.level, 1, false);
    // 60 frames of 0.05 s are 3 seconds, enough for all resends and the return to login.
    Frames(60, 0.05f);
    // Four resends under one id, then the network pop-up sent the player back to login.
    const auto ids = RequestIdsOf("SaveLevelXunHuan");
    ASSERT_FALSE(ids.empty());
    // One first send plus four resends makes five calls with the same id.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ids.back()), 5);
    EXPECT_EQ(Log().Count("SaveLevelXunHuan执行失败，准备再次进行") - resendLines, 4u);
    EXPECT_EQ(PlayFabManager::me, nullptr);
    ASSERT_EQ(PlayFabManager::KeptResults().size(), 1u);
    // With a lost answer the gold is already there, with a lost request it is not. The copy is
    // kept in both cases since the client cannot tell them apart.
    EXPECT_EQ(ServerCount(1), c.kind == FaultKind::DropAnswer ? before + c.gold : before);

    // The next login: the load ends by resending what is kept.
    client().faults().Clear();
    // The transport outlives the login, so the forced failure has to be lifted by hand, just like
    // the faults; the recorded calls are dropped so that only the resend is counted below.
    calls_->failWith = nullptr;
    calls_->calls.clear();
    MakeManager();
    s_ = MakeLoadedHolder();
    s_->levelMode = LevelMode::XunHuan;
    // Emptied so that the origin of the later value can be told: adding the answer would give just
    // the gain, whereas a reload gives the server's full total.
    s_->dic_HaveItems.clear();
    manager_->ResendKeptResults();
    EXPECT_EQ(manager_->keptResendsInFlight(), 1);
    Frames(10);
    EXPECT_EQ(manager_->keptResendsInFlight(), 0);
    EXPECT_TRUE(PlayFabManager::KeptResults().empty());
    // The id is the one from before the login, which is why the gain is counted once: before + 200
    // in the first case, not before + 400.
    EXPECT_EQ(RequestIdsOf("SaveLevelXunHuan"), std::vector<std::string>{ids.back()});
    EXPECT_EQ(ServerCount(1), before + c.gold);
    // The counts come from the backend again, not from adding the answer.
    EXPECT_EQ(s_->dic_HaveItems[1], before + c.gold);
    calls_->calls.clear();
  }
  EXPECT_EQ(ServerLevels(), 2);
}

TEST_F(SaveManagerLevelsTest, AnUnreadableStoreIsLoggedAndReadAsEmpty) {
  // Three kinds of damage: text that is not JSON, an object where an array is expected, and an
  // array whose entries lack fields, are not objects or have an empty function name.
  for (const char* text : {"not json", "{}", R"([{"function":"SaveLevelXunHuan"},7,{"function":"","args":{},"requestId":"a"}])"}) {
    SCOPED_TRACE(text);
    platform::SaveStore::Save<std::string>(PlayFabManager::kKeptResultsKey, text);
    EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  }
  EXPECT_TRUE(Log().Contains("保存的关卡结果"));
  // A readable entry beside broken ones is kept and resent.
  platform::SaveStore::Save<std::string>(
      PlayFabManager::kKeptResultsKey,
      R"([7,{"function":"SaveLevelXunHuan","args":{"rc_saveLevel":"1|40000","rc_typeID":"40000"},"requestId":"k1"}])");
  manager_->ResendKeptResults();
  Frames(10);
  // The good entry is applied although the 7 ahead of it is unreadable, so one broken entry does
  // not cost the player the others.
  EXPECT_EQ(ServerCount(1), 2200);
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
}

TEST_F(SaveManagerLevelsTest, TheLayerChoiceIsResentUnderItsIdUntilAnswered) {
  // Two failures followed by a success account for the three sends expected below.
  calls_->failWith = FailEvery("SaveXunHuanSelectLayer", 2);
  s_->_xunhuanSelectBattleLine = -1;
  s_->_xunhuanSelectBattleDiff = 1;
  s_->_xunhuanTypeMinus = 40000;
  s_->Save_XunHuanSelectLayer();
  // Small steps adding up to 5 seconds, which leaves room for the pauses between the attempts.
  Frames(50, 0.1f);
  const auto ids = RequestIdsOf("SaveXunHuanSelectLayer");
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], ids[2]);
  EXPECT_TRUE(Log().Contains("服务器保存[当前层数]成功"));
  ASSERT_FALSE(calls_->calls.empty());
  const auto choice = calls_->calls.back().second["FunctionParameter"];
  // All three values are sent as text, including the -1.
  EXPECT_EQ(choice, Json::parse(R"({"rc_layer":"-1","rc_diff":"1","rc_type":"40000"})"));
  // A choice the server refuses is logged as a failure.
  s_->_xunhuanSelectBattleLine = 5;
  s_->Save_XunHuanSelectLayer();
  Frames(5);
  EXPECT_TRUE(Log().Contains("服务器保存[当前层数]失败！"));
}

TEST_F(SaveManagerLevelsTest, DefeatsAskForTheFailureRewardByMode) {
  struct Case {
    LevelMode mode;
    const char* modeID;  // nullptr: nothing sent
  };
  // BossFight has to stay last. The calls are cleared at the start of each pass, and the
  // SaveBossFight check after the loop reads what the final pass left behind.
  const Case cases[] = {{LevelMode::ChongTu, "1"},     {LevelMode::PaTa, "2"},     {LevelMode::JinJi, "6"},
                        {LevelMode::Normal, "0"},      {LevelMode::XunHuan, nullptr}, {LevelMode::Challenge, nullptr},
                        {LevelMode::Season, nullptr},  {LevelMode::BossFight, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    calls_->calls.clear();
    s_->SaveToServer_Failure(c.mode, "1|5", 3, 10);
    Frames(3);
    const auto ids = RequestIdsOf("LevelFailureReward");
    if (!c.modeID) {
      // Modes with nullptr must send no LevelFailureReward; other calls are still allowed, which
      // the BossFight row depends on.
      EXPECT_TRUE(ids.empty());
      continue;
    }
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_FALSE(calls_->calls.empty());
    // The wave numbers go out as text, 3 as "3". Reading the last call is enough because the
    // reward request is the latest one recorded.
    EXPECT_EQ(calls_->calls.back().second["FunctionParameter"],
              Json({{"rc_modeID", c.modeID}, {"rc_saveLevel", "1|5"}, {"rc_waveNow", "3"}, {"rc_waveMax", "10"}}));
  }
  // A level outside its mode is refused as malformed: logged, neither resent nor kept.
  EXPECT_TRUE(Log().Contains("LevelFailureReward 被服务拒绝，不再重发"));
  EXPECT_TRUE(PlayFabManager::KeptResults().empty());
  // The BossFight defeat sends the battle's points instead.
  const auto boss = RequestIdsOf("SaveBossFight");
  ASSERT_FALSE(boss.empty());
  for (const auto& [api, body] : calls_->calls)
    if (body.value("FunctionName", "") == "SaveBossFight")
      EXPECT_EQ(body["FunctionParameter"], Json({{"rc_point", "1"}}));
}

}  // namespace
}  // namespace state_testing
