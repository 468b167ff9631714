/*
 * Re-fights a lost XunHuan level against the embedded backend and checks the price offered, the
 * diamonds taken, the counter text in the save and how often a battle is set up.
 * SetRebattleNeedDiamond() turns the save's counter into a price and button states;
 * BtnFailureToNowLevel(true) then pays through a server request, while false goes by a video. The
 * save and the server each keep a count of re-fights, and some tests set them apart on purpose. A
 * recording transport around the embedded one counts requests, exposes their ids and can make them
 * fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/FaultInjector.h"
#include "state/tests/StateFixture.h"
#include "platform/ads/AdService.h"
#include "store/ADManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace battle_flow_testing {
namespace {

using platform::backend::Fault;
using platform::backend::FaultKind;

constexpr const char* kLevel = "1|40003";
// Logged when a re-fight starts to clear the field ("start clearing the leftover monsters,
// soldiers return to their places"). SetUps() counts this line, so it must match the logged text
// exactly.
constexpr const char* kSetUpLine = "开始清理残留的怪物, 士兵归位";

// A lost XunHuan level on the failure panel and a logged-in player on the
// embedded backend with 100 diamonds on both sides. The server prices
// re-fights by its own count: the same level 5 x count, another level 0.
class RebattleTest : public state_testing::StateTest {
 protected:
  void SetUp() override {
    // The local backend's own re-fight script, on the demo tables.
    serverTables_ = std::string(VARO_SOURCE_ASSETS) + "/tables";
    StateTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    s_->levelMode = LevelMode::XunHuan;
    s_->_xunhuanSelectBattleDiff = 1;
    s_->_xunhuanTypeMinus = 40000;
    s_->_xunhuanSelectBattleLine = 3;
    s_->_getLevelID = kLevel;
    // Item 20 is the diamonds. The local and the server balance are separate numbers, so both are
    // set, and the tests compare both.
    s_->dic_HaveItems[20] = 100;
    SetServerCount(20, 100);

    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    pop_ = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
    pop_->BuildDefaultWidgets();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Named Prompt so that the copy put on screen is found as "Prompt(Clone)" by PromptSays().
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);

    auto* go = engine::GameObject::Create("IdleModeManager");
    idle_ = go->AddComponent<IdleModeManager>();
    idle_->btn_rebattleUseAD = engine::GameObject::Create("btn_rebattleUseAD", go->transform());
    idle_->btn_rebattleUseDiamond = engine::GameObject::Create("btn_rebattleUseDiamond", go->transform());
    // The caption and the price text share the diamond button; one shows for a free re-fight, the
    // other for a paid one.
    battleText_ = engine::GameObject::Create("tx_battle", idle_->btn_rebattleUseDiamond->transform());
    idle_->tx_rebattleNeedDiamond =
        engine::GameObject::Create("tx_rebattleNeedDiamond", idle_->btn_rebattleUseDiamond->transform())
            ->AddComponent<engine::Text>();
    Frames(2);
  }

  std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) override {
    auto recording = std::make_unique<backend_testing::RecordingTransport>(std::move(embedded));
    // A borrowed pointer, taken before ownership leaves with the return value; it is good only
    // while the receiver keeps the transport.
    sent_ = recording.get();
    return recording;
  }

  // A tap on a re-fight button, then frames until its request is answered.
  void Refight(bool diamond) {
    idle_->BtnFailureToNowLevel(diamond);
    Settle();
  }
  // Waits at most 30 frames, so a request that is never answered ends in failed checks and not in
  // an endless loop. The two extra frames also run when no request is open.
  void Settle() {
    for (int i = 0; i < 30 && idle_->RebattleAsking(); ++i) Frames(1);
    Frames(2);
  }
  int Sends() { return sent_->sends["RebattleNowLevel"]; }
  int SetUps() { return static_cast<int>(Log().Count(kSetUpLine)); }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  // Searches inactive children too, and is false when no prompt has been shown.
  static bool PromptSays(const std::string& text) {
    engine::GameObject* prompt = engine::GameObject::Find("Prompt(Clone)");
    auto* t = prompt ? prompt->GetComponentInChildren<engine::TextBase>(true) : nullptr;
    return t && t->text() == text;
  }
  // The request ids of every re-fight request sent.
  std::vector<std::string> RequestIds() const {
    // In sending order with resends included, so a repeated id marks a resend and a new id a new
    // re-fight.
    std::vector<std::string> ids;
    for (const auto& [api, body] : sent_->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == "RebattleNowLevel")
        ids.push_back(body.value("RequestId", ""));
    return ids;
  }

  SaveManager* s_ = nullptr;
  IdleModeManager* idle_ = nullptr;
  UI_PopCom* pop_ = nullptr;
  engine::GameObject* battleText_ = nullptr;
  backend_testing::RecordingTransport* sent_ = nullptr;
};

TEST_F(RebattleTest, EachRefightOfALevelCostsFiveMoreAndTheVideoIsOfferedOnlyOnce) {
  struct Step {
    int price;          // shown before the tap
    bool video;         // the video button is offered
    // The price is 5 times the re-fights already made, 0, 5, 10 and 15, so 100 diamonds go to 100,
    // 95, 85 and 70. The video is offered only at a count of one.
    int diamondsAfter;  // local and server count after the re-fight
  } steps[] = {{0, false, 100}, {5, true, 95}, {10, false, 85}, {15, false, 70}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("re-fight " + std::to_string(++n));
    // Refreshes price and buttons from the counter that the previous round raised; the checks
    // below read its result.
    idle_->SetRebattleNeedDiamond();
    EXPECT_EQ(idle_->_rebattleNeedDiamond, step.price);
    EXPECT_EQ(Shown(idle_->btn_rebattleUseAD), step.video);
    EXPECT_TRUE(Shown(idle_->btn_rebattleUseDiamond));
    EXPECT_EQ(battleText_->activeSelf(), step.price == 0) << "the free re-fight shows its caption";
    EXPECT_EQ(idle_->tx_rebattleNeedDiamond->gameObject()->activeSelf(), step.price != 0);
    if (step.price != 0) {
      EXPECT_EQ(idle_->tx_rebattleNeedDiamond->text(), std::to_string(step.price));
    }
    Refight(true);
    EXPECT_EQ(s_->dic_HaveItems.at(20), step.diamondsAfter);
    EXPECT_EQ(ServerCount(20), step.diamondsAfter);
    EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + "=" + std::to_string(n));
  }
  EXPECT_EQ(SetUps(), 4);
  // This is the log text for a local price that differs from the server's charge; without it, both
  // sides agreed in all four rounds.
  EXPECT_FALSE(Log().Contains("本地计算的钻石数量错误"));

  // Another level starts again at a free re-fight, on both sides.
  s_->_xunhuanSelectBattleLine = 4;
  s_->_getLevelID = "1|40004";
  idle_->SetRebattleNeedDiamond();
  EXPECT_EQ(idle_->_rebattleNeedDiamond, 0);
  EXPECT_FALSE(Shown(idle_->btn_rebattleUseAD));
  Refight(true);
  EXPECT_EQ(ServerCount(20), 70);
  // The text holds one level only: the new level replaces the old one and its count of 4.
  EXPECT_EQ(s_->xunhuanLevelRebattleCount, "1|40004=1");
}

TEST_F(RebattleTest, TheVideoRefightsWithoutARequestAndAnUnfinishedOneChangesNothing) {
  // Only the save's count is raised. The server's stays behind, which does not matter here because
  // the video path sends no request.
  s_->xunhuanLevelRebattleCount = std::string(kLevel) + "=1";
  auto& ads = platform::ads::AdService::Get();
  ads.SetKeyPath((root_ / "ads.key").string());
  // A video closed early must neither set up a battle nor raise the counter.
  ads.nextOutcome = platform::ads::AdService::Outcome::ClosedEarly;
  Refight(false);
  Frames(3);
  EXPECT_TRUE(Log().Contains("AD NOT Completed"));
  EXPECT_EQ(SetUps(), 0);
  EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + "=1");

  ads.nextOutcome = platform::ads::AdService::Outcome::Watched;
  Refight(false);
  Frames(3);
  EXPECT_EQ(SetUps(), 1);
  EXPECT_EQ(Log().Count("ads: view "), 1u);
  EXPECT_FALSE(Log().Contains("not recorded"));
  EXPECT_EQ(Sends(), 0);
  EXPECT_EQ(s_->dic_HaveItems.at(20), 100);
  EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + "=2");
  // The count is now 2, so the price is 2 x 5; it was refreshed without the test calling
  // SetRebattleNeedDiamond().
  EXPECT_EQ(idle_->_rebattleNeedDiamond, 10);
}

TEST_F(RebattleTest, ACounterTextThatIsNoLevelAndCountIsNoCounter) {
  struct Case {
    const char* text;
    int price;
    bool logged;
  } cases[] = {
      {"", 0, false},
      {"1|40003=2", 10, false},
      {"1|40004=2", 0, false},
      {"1|40003", 0, true},
      {"1|40003=x", 0, true},
      {"1|40003=-1", 0, true},
      {"1|40003=40000", 0, true},
      {"1|40003=2=3", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so a format error logged for an earlier text cannot answer for this
    // one.
    Log().Clear();
    s_->xunhuanLevelRebattleCount = c.text;
    idle_->SetRebattleNeedDiamond();
    EXPECT_EQ(idle_->_rebattleNeedDiamond, c.price);
    EXPECT_EQ(Log().Contains("xunhuanLevelRebattleCount 格式错误: " + std::string(c.text)), c.logged);
    // The count after a re-fight starts again from a broken text.
    idle_->SaveXunHuanReBattleCount();
    // Price 10 picks out the one text that counts for this level: 2 becomes 3. The others start at
    // 1, and the text for 40004 is replaced.
    EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + (c.price == 10 ? "=3" : "=1"));
  }
}

TEST_F(RebattleTest, TooFewDiamondsPromptAndSendNothing) {
  s_->xunhuanLevelRebattleCount = std::string(kLevel) + "=1";
  // One short of the price of 5. The server still holds 100, so the refusal has to come from the
  // local check, before a request goes out.
  s_->dic_HaveItems[20] = 4;
  idle_->SetRebattleNeedDiamond();
  Refight(true);
  EXPECT_TRUE(PromptSays("L_tip_no20"));
  EXPECT_EQ(Sends(), 0);
  EXPECT_EQ(SetUps(), 0);
  EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + "=1");
}

TEST_F(RebattleTest, TheServersChargeIsTakenWhenTheLocalPriceDiffers) {
  Refight(true);  // the server now counts one re-fight of this level
  // Clears the save's count only. The server still counts one re-fight, so it charges 5 where the
  // local price says 0, and both balances must end at 95.
  idle_->ClearXunHuanReBattleCount();
  idle_->SetRebattleNeedDiamond();
  ASSERT_EQ(idle_->_rebattleNeedDiamond, 0);
  Refight(true);
  EXPECT_TRUE(Log().Contains("_minusDiamond【5】 != _rebattleNeedDiamond【0】本地计算的钻石数量错误"));
  EXPECT_EQ(s_->dic_HaveItems.at(20), 95);
  EXPECT_EQ(ServerCount(20), 95);
  EXPECT_EQ(SetUps(), 2) << "the re-fight goes ahead";
}

TEST_F(RebattleTest, ADoubleTapSendsAndSetsUpOnce) {
  Refight(true);  // both sides count one re-fight: the next costs 5
  idle_->BtnFailureToNowLevel(true);
  // No frame runs between the two taps, so the second one meets a request that is still open and
  // must be ignored.
  idle_->BtnFailureToNowLevel(true);
  EXPECT_TRUE(UIManager::openWait);
  Settle();
  // One request for the free re-fight above and one for the two taps together.
  EXPECT_EQ(Sends(), 2);
  EXPECT_EQ(SetUps(), 2);
  EXPECT_EQ(s_->dic_HaveItems.at(20), 95);
  EXPECT_EQ(ServerCount(20), 95);
  EXPECT_EQ(s_->xunhuanLevelRebattleCount, std::string(kLevel) + "=2");
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(RebattleTest, ALostAnswerIsAskedAgainUnderItsIdAndChargedOnce) {
  Refight(true);  // server count 1: the next one costs 5
  idle_->SetRebattleNeedDiamond();
  // Loses the answer to the next re-fight request, so the client cannot tell that the server has
  // already charged it.
  client().faults().Add({FaultKind::DropAnswer, "RebattleNowLevel", 1, 0});
  Refight(true);
  const auto ids = RequestIds();
  // The free re-fight, the request whose answer is lost, and its resend.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_NE(ids[1], ids[0]);
  EXPECT_EQ(ids[2], ids[1]) << "the resend keeps its request id";
  // One charge of 5. Had the resend counted as another re-fight, it would have cost 10 more and
  // left 85.
  EXPECT_EQ(ServerCount(20), 95);
  EXPECT_EQ(s_->dic_HaveItems.at(20), 95);
  EXPECT_EQ(SetUps(), 2);
  EXPECT_FALSE(Log().Contains("本地计算的钻石数量错误"));
}

TEST_F(RebattleTest, ALastingFailureEndsInTheNetworkPopUpWithoutARefight) {
  sent_->failWith = [](const std::string&, const platform::backend::Json& body)
      -> std::optional<platform::backend::BackendError> {
    // Returning nothing lets other calls through to the embedded backend; only re-fight requests
    // fail.
    if (body.value("FunctionName", "") != "RebattleNowLevel") return std::nullopt;
    platform::backend::BackendError e;
    e.Error = "ConnectionError";
    e.ErrorMessage = platform::backend::errors::kFailedToReceive;
    return e;
  };
  idle_->BtnFailureToNowLevel(true);
  // Waits for the pop-up itself, since that is how a request that keeps failing ends, again with a
  // limit of 30 frames.
  for (int i = 0; i < 30 && !pop_->b_isOpen; ++i) Frames(1);
  Frames(2);
  EXPECT_TRUE(pop_->b_isOpen);
  const auto ids = RequestIds();
  EXPECT_EQ(ids.size(), 5u) << "the call and its resends while the shared counter is at most 3";
  // The resends all belong to one tap, so they carry the first call's id.
  for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
  EXPECT_FALSE(idle_->RebattleAsking());
  EXPECT_FALSE(UIManager::openWait) << "the waiting mask does not outlive the pop-up";
  EXPECT_EQ(SetUps(), 0);
  EXPECT_EQ(s_->dic_HaveItems.at(20), 100);
}

}  // namespace
}  // namespace battle_flow_testing
