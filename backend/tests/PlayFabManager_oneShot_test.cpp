/*
 * Checks the manager calls that are sent as single requests: task claims, spending a play, saving
 * a rank and renaming. A scripted transport is loaded with failures and answers per function, the
 * manager or a panel is driven, and the recorded requests are compared with the resulting client
 * state. Where a request is repeated, its RequestId must stay the same so that the attempts count
 * as one operation. Failures and answers have to be queued before the call that uses them.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedManagerTest.h"
#include "levels/UI_LevelMode_Season.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

using platform::backend::Json;
using Q = PlayFabManager::ChangeQueue;
using backend_testing::ScriptedTransport;
using OneShotTest = backend_testing::ScriptedManagerTest;

TEST_F(OneShotTest, ThreeClaimsGoInOneCallAndAFailedCallLowersTheBusyFlag) {
  m->readySave_TaskList = {"0|1", "0|2", "1|4"};
  net->Fail("OverTaskMain", 1);
  m->SaveToServer_OverTaskMain();
  // The list is emptied as soon as the claims are taken for sending, so claims added from now on
  // belong to a later call.
  EXPECT_TRUE(m->readySave_TaskList.empty());
  Settle(Q::OverTask);
  const auto sent = net->Of("OverTaskMain");
  ASSERT_EQ(sent.size(), 2u);
  // The ids travel as one string in the form of a single-quoted list, not as a JSON array.
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_taskID"], "['0|1','0|2','1|4']");
  EXPECT_EQ(sent[1]["FunctionParameter"], sent[0]["FunctionParameter"]);
  EXPECT_EQ(sent[1]["RequestId"], sent[0]["RequestId"]);
  EXPECT_FALSE(s->overTaskDoing);
}

TEST_F(OneShotTest, ClaimsGivenUpAreKeptForTheNextClose) {
  m->readySave_TaskList = {"0|1"};
  // Four failures use up all the attempts: the first send and three resends.
  net->Fail("OverTaskMain", 4);
  m->SaveToServer_OverTaskMain();
  // Added while the first claim is still on its way. After the failure the returned claim stands
  // ahead of this one, so neither is lost and the order is kept.
  m->readySave_TaskList.push_back("0|9");
  Settle(Q::OverTask);
  EXPECT_EQ(net->Of("OverTaskMain").size(), 4u);
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_FALSE(s->overTaskDoing);
  EXPECT_EQ(m->readySave_TaskList, (std::vector<std::string>{"0|1", "0|9"}));
}

TEST_F(OneShotTest, AnEmptyClaimListSendsNothing) {
  m->SaveToServer_OverTaskMain();
  Frames(3);
  EXPECT_TRUE(net->Of("OverTaskMain").empty());
}

TEST_F(OneShotTest, SpendingAPlayIsResentUnderOneIdUntilAnswered) {
  net->Fail("MinusModeCount", 3);
  net->Answer("MinusModeCount", true);
  int answers = 0;
  Json got;
  m->SaveToServer_MinusCount([&](const PlayFabManager::CloudResult& r) {
    ++answers;
    // A result without a value becomes JSON null, which would fail the comparison with true below.
    got = r.value_or(Json());
  }, "season");
  // At most 600 frames of 0.1 s, so the loop ends after a minute even if no answer comes.
  for (int i = 0; i < 60 * 10 && answers == 0; ++i) Frames(1, 1.0f / 10);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, Json(true));
  const auto sent = net->Of("MinusModeCount");
  // Three failures and the answered attempt. The callback ran once, so the failures were not
  // reported to it.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3]["RequestId"], sent[0]["RequestId"]);
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_type"], "season");
}

TEST_F(OneShotTest, TheSeasonPanelReadsTheSpentPlayAsABoolean) {
  // Set before the panel exists, so that it starts with five plays left.
  s->hasSeasonData = Json{{"remainCount", 5}};
  auto* panel = engine::GameObject::Create("season")->AddComponent<UI_LevelMode_Season>();
  Frames(1);
  int left = 5;
  // Only the boolean true takes a play: the count goes from 5 to 4 and stays there, even for the
  // string "true".
  for (const Json& answer : {Json(true), Json(false), Json("0"), Json("true")}) {
    SCOPED_TRACE(answer.dump());
    net->Answer("MinusModeCount", answer);
    panel->MinusCount();
    Frames(3);
    if (answer == Json(true)) --left;
    EXPECT_EQ(panel->_remainCount, left);
  }
  // One request per press; an answer that is not true is not asked for again.
  EXPECT_EQ(net->Of("MinusModeCount").size(), 4u);
}

TEST_F(OneShotTest, TheChongTuRankIsSentOnce) {
  net->Fail("SaveChongTuRank", 1);
  m->SaveRank_ChongTu("true");
  Frames(5);
  // Unlike the other calls here, a failed rank save is not repeated.
  ASSERT_EQ(net->Of("SaveChongTuRank").size(), 1u);
  EXPECT_EQ(net->Arg("SaveChongTuRank", 0, "rc_victory"), "true");
}

// Rename: the short name is padded; the gold is what the server holds after
// its true answer, whatever the client's free flag said.
TEST_F(OneShotTest, ARenameCostsTheGoldTheServerCharged) {
  struct Case {
    const char* name;
    const char* free;
    Json answer;
    int serverGold;  // the server's count after the rename; -1: not read
    int goldAfter;
  };
  const Case cases[] = {
      {"free as the client thought", "true", true, 5000, 5000},
      {"charged though the client thought it free", "true", true, 4000, 4000},
      {"free though the client would have paid", "false", true, 5000, 5000},
      {"refused", "false", false, -1, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gold is put back to 5000 for each case, so the refused rename shows the client's own count
    // left untouched.
    s->dic_HaveItems[1] = 5000;
    net->sent.clear();
    net->Answer("SetUserName", c.answer);
    // The item answer is a string holding JSON, an array inside an array, and not a plain JSON
    // value.
    if (c.serverGold >= 0) net->Answer("GetUserItems", Json::array({Json::array({{{"item", "1"}, {"count", c.serverGold}}})}).dump());
    m->SetUserName("ab", c.free);
    EXPECT_TRUE(UIManager::openWait);
    Frames(5);
    EXPECT_FALSE(UIManager::openWait);
    // One space is appended, making three characters of "ab"; the next test turns "x" into "x ",
    // so the name is not filled up to a fixed length.
    EXPECT_EQ(net->Arg("SetUserName", 0, "rc_name"), "ab ");
    EXPECT_EQ(net->Arg("SetUserName", 0, "rc_free"), c.free);
    EXPECT_EQ(*s->dic_HaveItems.Find(1), c.goldAfter);
    // The items are read back after a true answer; a refusal asks for nothing more.
    EXPECT_EQ(net->Of("GetUserItems").size(), c.serverGold >= 0 ? 1u : 0u);
  }
}

TEST_F(OneShotTest, AFailedRenameRestartsWithTheSameNameAndFlag) {
  s->dic_HaveItems[1] = 5000;
  // Two failures and one success make three sends, each with the already padded name, so a restart
  // does not append another space.
  net->Fail("SetUserName", 2);
  net->Answer("SetUserName", true);
  net->Answer("GetUserItems", Json::array({Json::array({{{"item", "1"}, {"count", 4000}}})}).dump());
  m->SetUserName("x", "false");
  Frames(10);
  const auto sent = net->Of("SetUserName");
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& b : sent) {
    EXPECT_EQ(b["FunctionParameter"]["rc_name"], "x ");
    EXPECT_EQ(b["FunctionParameter"]["rc_free"], "false");
    EXPECT_EQ(b["RequestId"], sent[0]["RequestId"]);
  }
  EXPECT_EQ(*s->dic_HaveItems.Find(1), 4000) << "charged once";
}

}  // namespace
