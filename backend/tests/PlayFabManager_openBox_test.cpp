/*
 * Opens boxes through the lobby's tooltip and pop-up or directly through the manager, and compares
 * the client's counts with what the server recorded under the request id. The road tests run once
 * per transport with a logged-in player who holds three boxes on both sides. They cover the normal
 * path, an answer lost after the server has acted, and a service that keeps failing. The last
 * fixture needs no server: it hands answers straight to the manager's handler to pin down which
 * ones may change the counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backend/PlayFabManager.h"
#include "backend/tests/PlayerRoadFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/scripts/Grants.h"
#include "state/SaveManager.h"
#include "ui/DescriptionSceneParts.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopShowItem.h"

namespace {

using platform::backend::BackendClient;
using platform::backend::Fault;
using platform::backend::FaultKind;
using platform::backend::Json;
using platform::local::LocalBackend;

// Used both as the item id of the held boxes and as the line sent to the server.
constexpr int kBox = 55;

// A logged-in player in the lobby with the tooltip parts, opening boxes against the
// local backend (embedded or over http).
class OpenBoxRoadTest : public backend_testing::PlayerRoadTest {
 protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    // The login comes first, because Hold below writes the server's count for this player.
    LogIn("box-player");
    BuildLobby();
    Hold(kBox, 3);
  }
  static engine::Canvas* MakeCanvas(const char* name, int order) {
    auto* c = engine::GameObject::Create<engine::RectTransform>(name)->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }
  void BuildLobby() {
    engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    {
      // The canvases are assigned within this scope, so that UIManager has them when the batch
      // ends and before the pop-ups are built on falseCanvas.
      engine::AwakeBatch batch;
      hub_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      hub_->staticCanvas = MakeCanvas("StaticCanvas", 0);
      hub_->trendCanvas = MakeCanvas("TrendCanvas", 10);
      hub_->battleTopCanvas = MakeCanvas("BattleTopCanvas", 20);
      hub_->falseCanvas = MakeCanvas("FalseCanvas", -10);
      hub_->bgCanvas = MakeCanvas("BGCanvas", -20);
    }
    pop_ = engine::GameObject::Create<engine::RectTransform>("PopCom", hub_->falseCanvas->transform())
               ->AddComponent<UI_PopCom>();
    pop_->BuildDefaultWidgets();
    shown_ = engine::GameObject::Create<engine::RectTransform>("PopShowItem", hub_->falseCanvas->transform())
                 ->AddComponent<UI_PopShowItem>();
    BuildLobbyDescriptionParts(engine::GameObject::Create("lobbyRoot")->transform());
    auto* icon = engine::GameObject::Create<engine::RectTransform>("box55", hub_->staticCanvas->transform());
    // Tap aims at the middle of the rectangle, so the icon needs a real size.
    static_cast<engine::RectTransform*>(icon->transform())->SetSizeDelta({200, 200});
    icon->AddComponent<engine::Image>();
    icon->AddComponent<engine::Button>();
    auto* d = icon->AddComponent<UI_Description>();
    // Type and line together tell the tooltip which item the icon stands for.
    d->type = "box";
    d->_line = kBox;
    Frames(2);
  }
  // The same count on the server and in the client's state.
  void Hold(int item, int count) {
    SetServerCount(item, count);
    s_->dic_HaveItems[item] = count;
  }
  int ClientCount(int item) const {
    const int* n = s_->dic_HaveItems.Find(item);
    // An item missing from the dictionary counts as zero.
    return n ? *n : 0;
  }
  std::vector<Json> OpenBoxCalls() const { return CallsOf("OpenBox"); }
  platform::local::grants::ItemCounts Granted(const std::string& requestId) {
    platform::local::grants::ItemCounts out;
    WithBackend([&](LocalBackend& b) {
      // Reads the server's own record for one request id and keeps the OpenBox entries, so the
      // expected amounts do not come from the answer the client saw.
      for (const auto& [script, items] : platform::local::grants::Recorded(b.db(), playerId_, requestId))
        if (script == "OpenBox") out.insert(out.end(), items.begin(), items.end());
    });
    return out;
  }
  // Every drawn item reached the client as the server granted it.
  void ExpectClientMirrors(const platform::local::grants::ItemCounts& granted,
                           const std::map<int, int>& clientBefore) {
    // Each entry is compared with the count before plus its own amount, so an item must appear
    // once, with its total. An empty grant fails, as the loop would otherwise check nothing.
    ASSERT_FALSE(granted.empty());
    for (const auto& [item, n] : granted)
      EXPECT_EQ(ClientCount(item), clientBefore.at(item) + n) << "item " << item;
  }
  std::map<int, int> ClientCounts() const {
    std::map<int, int> out;
    // Ids from 0 to 63 are recorded, including absent ones as zero; a granted item beyond that
    // would make at() throw.
    for (int item = 0; item < 64; ++item) out[item] = ClientCount(item);
    return out;
  }
  void Tap(engine::GameObject* go) {
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre.
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    engine::InputFeed::Tap({c.x, c.y});
    Frames(3);
  }

  UIManager* hub_ = nullptr;
  UI_PopCom* pop_ = nullptr;
  UI_PopShowItem* shown_ = nullptr;
};

TEST_P(OpenBoxRoadTest, ALobbyTapOnABoxOpensEveryHeldBoxOnTheServer) {
  // Taken before the first tap, as the later comparison needs the counts from before the grant.
  const auto before = ClientCounts();
  Tap(engine::GameObject::Find("box55"));
  ASSERT_TRUE(pop_->b_iAmOpen());
  Tap(pop_->buttonOK.button->gameObject());
  Pump([&] { return ClientCount(kBox) == 0; });
  const auto sent = OpenBoxCalls();
  ASSERT_EQ(sent.size(), 1u);
  // The request carries just the line, as a string. How many boxes are opened is left to the
  // server, which uses up all three.
  EXPECT_EQ(sent[0]["FunctionParameter"], (Json{{"rc_boxLine", "55"}}));
  EXPECT_EQ(ServerCount(kBox), 0);
  const auto granted = Granted(sent[0].value("RequestId", ""));
  ExpectClientMirrors(granted, before);
  // Three boxes of three draws each.
  const std::map<int, int> perDraw = {{1, 5000}, {9, 20}, {11, 20}, {20, 30}, {29, 5}};
  int draws = 0;
  // Each total is divided by the amount of one draw: 10000 of item 1 would count as two draws. An
  // item outside the table makes at() throw.
  for (const auto& [item, n] : granted) draws += static_cast<int>(n) / perDraw.at(item);
  EXPECT_EQ(draws, 9);
  EXPECT_EQ(shown_->tx_title, "L_gongxihuode");
}

TEST_P(OpenBoxRoadTest, ALostAnswerIsResentAfterAPauseUnderItsIdAndGrantedOnce) {
  const auto before = ClientCounts();
  // Loses the answer of one OpenBox call after the server has handled it, the case in which a
  // resend could grant twice.
  BackendClient::Get().faults().Add(Fault{FaultKind::DropAnswer, "OpenBox", 1, 0.1f});
  manager_->SaveToServer_OpenBox(kBox);
  Pump([&] { return ClientCount(kBox) == 0; }, 600);
  const auto sent = OpenBoxCalls();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["RequestId"], sent[1]["RequestId"]);
  const auto& times = calls_->sendTimes["OpenBox"];
  // The resend waits at least a second.
  EXPECT_GE(times[1] - times[0], 1.0);
  ExpectClientMirrors(Granted(sent[0].value("RequestId", "")), before);
  EXPECT_EQ(ServerCount(kBox), 0);
  // A successful answer leaves the reconnect counter at zero, so the lost answer does not count
  // towards later failures.
  EXPECT_EQ(manager_->_networkReconnectCount, 0);
}

// A failing service is asked again after 1, 2, 4, 8 and 16 s, then the network pop-up.
TEST_P(OpenBoxRoadTest, AFailingServiceIsAskedAgainAfterAGrowingPauseThenThePopUp) {
  LobbyManager::me->serchMaxTime = 100000;  // no chat poll to share the counter meanwhile
  std::vector<double> times;  // when each failed call was sent, unscaled
  calls_->failWith = [&times](const std::string& api, const Json& body) -> std::optional<platform::backend::BackendError> {
    // Other calls go through, so the failures counted are those of OpenBox.
    if (api != "ExecuteCloudScript" || body.value("FunctionName", "") != "OpenBox") return std::nullopt;
    times.push_back(engine::Time::clock().unscaledTime);
    platform::backend::BackendError e;
    e.HttpCode = 503;
    e.Error = "ServiceUnavailable";
    e.ErrorMessage = "down";
    return e;
  };
  manager_->SaveToServer_OpenBox(kBox);
  // The limit of 400 frames at 0.25 s is 100 s, well beyond the 31 s that the pauses add up to.
  Pump([&] { return pop_->b_isForce; }, 400, 0.25f);
  ASSERT_EQ(times.size(), 6u);
  const double pauses[] = {1, 2, 4, 8, 16};
  // Six sends have five gaps between them. The tolerance of 0.3 s leaves room for one frame of
  // 0.25 s.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i + 1] - times[i], pauses[i], 0.3) << i;
  for (const Json& call : OpenBoxCalls()) EXPECT_EQ(call["RequestId"], OpenBoxCalls()[0]["RequestId"]);
  EXPECT_TRUE(pop_->b_isForce);
  // With no answer received, the client still shows all three boxes.
  EXPECT_EQ(ClientCount(kBox), 3);
}

// Each road test runs over both transports, and the parameter becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Transports, OpenBoxRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

// Answers the client cannot read leave the boxes and every count where they were.
class OpenBoxAnswerTest : public engine::testing::EngineTest {};

TEST_F(OpenBoxAnswerTest, OnlyAWholeListOfRecordsChangesTheCounts) {
  auto* s = SaveManager::EnsureHolder();
  auto* manager = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  s->dic_HaveItems[kBox] = 3;
  s->dic_HaveItems[1] = 100;
  // One bad record refuses the whole list: where a good record is followed by one without a count,
  // item 1 still stays at 100. A missing field, a negative id or count, a count of 40000 or an
  // entry that is not an object is enough.
  const std::optional<Json> refused[] = {
      std::nullopt,
      Json(nullptr),
      Json("0"),
      Json("not json"),
      Json(R"({"item": "1", "count": 5})"),
      Json(R"([{"item": "1", "count": 5}, {"item": "1"}])"),
      Json(R"([{"item": "1", "count": 40000}])"),
      Json(R"([{"item": "1", "count": -5}])"),
      Json(R"([{"item": "-2", "count": 5}])"),
      Json(R"([{"item": "1", "count": 5}, 7])"),
      Json(std::string("[%null\xc6%]")),  // not UTF-8: logged all the same
  };
  for (const auto& answer : refused) {
    // By default dump() throws on bytes that are not UTF-8, so the trace replaces them for the
    // last entry.
    SCOPED_TRACE(answer ? answer->dump(-1, ' ', false, Json::error_handler_t::replace) : "missing");
    EXPECT_FALSE(manager->OpenBox_OverSet(kBox, answer));
    EXPECT_EQ(s->dic_HaveItems.at(kBox), 3);
    EXPECT_EQ(s->dic_HaveItems.at(1), 100);
  }
  // 32767 is accepted for a single record. Two records for one item are added, 32767 + 3 = 32770,
  // and the id may be a string or a number.
  EXPECT_TRUE(manager->OpenBox_OverSet(kBox, Json(R"([{"item": "1", "count": 32767}, {"item": 1, "count": 3}, {"item": "9", "count": 2}])")));
  // All held boxes are used up by one good answer, although the answer itself does not mention
  // them.
  EXPECT_EQ(s->dic_HaveItems.at(kBox), 0);
  EXPECT_EQ(s->dic_HaveItems.at(1), 100 + 32770);
  EXPECT_EQ(s->dic_HaveItems.at(9), 2);
  // An empty list is a valid answer, unlike a missing or null one.
  EXPECT_TRUE(manager->OpenBox_OverSet(kBox, Json("[]")));  // an empty box
}

}  // namespace
