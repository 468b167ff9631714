/*
 * Drives the reward side of one screen by pressing its buttons and checking what the player then
 * holds, what the texts say and which requests went out. JinJiRewardsTest builds the scene by hand
 * and scripts the transport, so an answer has to be queued before the press that asks for it, and
 * frames have to pass before the result is checked. The inherited player data is shared by the
 * screen, the pop-ups and the checks. JinJiRewardsRoadTest sends the two claims to a local backend
 * instead, where the grant on the server can be compared with what the client added.
 */
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "backend/tests/PlayerRoadFixture.h"
#include "data/ItemDataClass.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/tests/TimedFixture.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopShowItem.h"
#include "ui/tests/ShownPrompts.h"

namespace {

using timed_testing::Json;
using backend_testing::ScriptedTransport;

// Item ids, used as keys of dic_HaveItems and as row numbers of the item table made in SetUp: the
// text L_item_18 expected below is the name of row 18.
constexpr int kTicket = 18, kDiamond = 20;

// The JinJi screen with its reward widgets, the hub with prompts and the buy mask,
// the ways-to-get panel, the reward pop-up, and a map of anchors whose points the
// tests place themselves, for the player "me".
class JinJiRewardsTest : public timed_testing::TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    PlayFabManager::playfabID = "me";
    hub = Make<UIManager>("UIManager");
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    hub->waitBuyPannle = engine::GameObject::Create("waitBuy");
    engine::GameObject::Create("des", hub->waitBuyPannle->transform())->AddComponent<engine::Text>();
    hub->waitBuyPannle->SetActive(false);
    way = Make<UI_GetWay>("GetWay");
    way->tx_notHaveTip = engine::GameObject::Create("tip", way->transform());
    shown = Make<UI_PopShowItem>("PopShowItem");
    auto items = std::make_shared<ItemDataClassObject>();
    items->Table = std::make_shared<ItemDataClassTable>();
    // Sixty rows make ids 0 to 59 valid; the highest one granted below is 57. Each row is named
    // after its index, so a shown name proves which row was looked up.
    items->Table->Rows = std::make_shared<std::vector<ItemDataClass>>(60);
    for (int i = 0; i < 60; ++i) (*items->Table->Rows)[static_cast<std::size_t>(i)].name = "L_item_" + std::to_string(i);
    s->dataItemM = items;

    screen = Make<UI_JinJiMoWu>("UI_JinJiMoWu");
    auto* root = screen->transform();
    screen->tx_haveTicket = Child("tx_haveTicket", root)->AddComponent<engine::Text>();
    screen->tx_rewardBoxTip = Child("tx_rewardBoxTip", root)->AddComponent<engine::Text>();
    screen->btn_overRewardBox = Child("btn_overRewardBox", root)->AddComponent<engine::Button>();
    // The screen is not handed this object. It has to reach it through the button's own children,
    // so the nesting of icon and redPoint must stay as it is.
    redPoint = Child("redPoint", Child("icon", screen->btn_overRewardBox->transform())->transform());
    screen->btn_oneMonsterDeadBoxReward = Child("btn_deadBox", root)->AddComponent<engine::Button>();
    screen->btn_addCount = Child("btn_addCount", root)->AddComponent<engine::Button>();
    screen->showEndRank = Child("showEndRank", root);
    screen->showEndRank->SetActive(false);
    for (auto* t : {&screen->tx_showEndRank1, &screen->tx_showEndRank2, &screen->tx_showEndRank3})
      *t = Child("rank", screen->showEndRank->transform())->AddComponent<engine::Text>();
    screen->pointParent = Child("pointParent", root);
    // Anchors are created in order, so child n is anchor n. Point() relies on this and takes
    // numbers from 0 to 39.
    for (int i = 0; i < 40; ++i) Child("anchor" + std::to_string(i), screen->pointParent->transform());
    for (auto* music : {&screen->music_jinji, &screen->music_lobby}) {
      *music = Child(music == &screen->music_jinji ? "music_jinji" : "music_lobby", root);
      auto* source = (*music)->AddComponent<engine::AudioSource>();
      // Neither track may start by itself, or the order of audio events checked in the music test
      // would hold extra entries.
      source->playOnAwake = false;
      source->clip.name = (*music)->name();
    }
    // Comes last, when the widgets it may touch are all wired.
    screen->ResetTicket();
  }
  static engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent);
  }
  // A drawn point on anchor n: dead or not, ranked with these players.
  UI_JinJiMoWuPoint* Point(int n, bool dead, const std::vector<std::string>& ranked) {
    auto* anchor = screen->pointParent->transform()->GetChild(n);
    auto* point = Child("point", anchor)->AddComponent<UI_JinJiMoWuPoint>();
    point->_myID = n;
    point->b_iamDead = dead;
    // The ranking list and the damage map get the same ids so that they agree. Everyone has equal
    // damage, which leaves only being ranked or not to decide a test.
    for (const std::string& id : ranked) {
      point->rank_userIDs.push_back(id);
      point->rank_dic_userID_damage[id] = 100;
    }
    return point;
  }
  // Prompts pile up during a test: a second one makes the size 2 and does not replace the first.
  // Loops therefore check the last entry, and the total at the end.
  static std::vector<std::string> Prompts() { return ui_testing::ShownPrompts(); }
  // A request without an id gives an empty text, so two equal ids prove something only when one of
  // them is also shown not to be empty.
  std::string Id(const std::string& function, std::size_t i) const { return net->Of(function).at(i).value("RequestId", ""); }
  bool DeadBoxShown() const { return screen->btn_oneMonsterDeadBoxReward->gameObject()->activeSelf(); }
  engine::AudioSource* Music(engine::GameObject* go) const { return go->GetComponent<engine::AudioSource>(); }

  UIManager* hub = nullptr;
  UI_GetWay* way = nullptr;
  UI_PopShowItem* shown = nullptr;
  UI_JinJiMoWu* screen = nullptr;
  engine::GameObject* redPoint = nullptr;
};

TEST_F(JinJiRewardsTest, TicketsCostTwentyThenFiftyAPurchaseAndTheServersYesPaysThem) {
  // The price depends on the purchases already made: with none, or a negative count, it is 20,
  // otherwise 50 for each, so 3 purchases make the next one cost 150.
  struct Case {
    int bought, price;
  } cases[] = {{0, 20}, {-1, 20}, {1, 50}, {3, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought);
    // The purchase raises the count and moves both items, so all three are set again for each
    // case. 200 diamonds cover the dearest price of 150, and 3 tickets plus the 10 bought give the
    // 13 expected below.
    s->_buyJinJiTicketCount = c.bought;
    s->dic_HaveItems[kDiamond] = 200;
    s->dic_HaveItems[kTicket] = 3;
    // Only the boolean true counts as a yes; the test of the other answers below shows what a text
    // or null does.
    net->Answer("BuyJinJiCount", Json(true));
    screen->btn_addCount->onClick.Invoke();
    ASSERT_TRUE(pop->b_isOpen);
    EXPECT_EQ(pop->tx_des.text(), "L_lv_jinjibuycount <color=#ffffff>" + std::to_string(c.price) + "</color>");
    EXPECT_EQ(pop->tx_btnName.text(), "L_goumai");
    pop->ClickOK();
    Frames(2);
    EXPECT_FALSE(pop->b_isOpen);
    EXPECT_FALSE(UIManager::openWait);
    EXPECT_EQ(Held(kDiamond), 200 - c.price);
    EXPECT_EQ(Held(kTicket), 13);
    EXPECT_EQ(s->_buyJinJiTicketCount, c.bought + 1);
    EXPECT_EQ(screen->tx_haveTicket->text(), "13");
  }
  // One request for each of the four cases: opening the pop-up sends nothing more than the
  // confirmed purchase does.
  EXPECT_EQ(net->Of("BuyJinJiCount").size(), 4u);
  EXPECT_EQ(net->Arg("BuyJinJiCount", 0, "rc_buy"), "buy");
}

TEST_F(JinJiRewardsTest, TooFewDiamondsShowTheWaysToGetTicketsAndNoPopUp) {
  // One diamond short of the lowest price, 20, so this is the edge where the pop-up must stay
  // away.
  s->dic_HaveItems[kDiamond] = 19;
  screen->BtnCallAddCount();
  EXPECT_EQ(way->tx_des.text(), "L_item_18");
  EXPECT_TRUE(way->tx_notHaveTip->activeSelf());
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_needitemno"});
  // A purchase count whose price passes any int is as short.
  s->dic_HaveItems[kDiamond] = 2147483647;
  // 50 times 2147483647 is 107374182350, far more than an int holds. A product that wrapped round
  // could come out small or negative and look affordable, so even the largest possible stock of
  // diamonds must count as too few here.
  s->_buyJinJiTicketCount = 2147483647;
  screen->BtnCallAddCount();
  EXPECT_EQ(Prompts().size(), 2u);
  EXPECT_FALSE(pop->b_isOpen);
  EXPECT_TRUE(net->Of("BuyJinJiCount").empty());
}

// No; a text no boolean; no answer; a lost answer (never resent): nothing moves.
TEST_F(JinJiRewardsTest, AnythingButYesFromThePurchaseChangesNothing) {
  const ScriptedTransport::Step answers[] = {Json(false), Json("false"), Json("x"), Json(nullptr),
                                             ScriptedTransport::Lost()};
  // With 2 purchases made the price is 100, and 500 diamonds cover it easily. A refusal can then
  // only come from the answer, and an answer wrongly taken as yes would show in all three values.
  s->_buyJinJiTicketCount = 2;
  s->dic_HaveItems[kDiamond] = 500;
  s->dic_HaveItems[kTicket] = 0;
  int sent = 0;
  for (const auto& answer : answers) {
    net->script["BuyJinJiCount"].push_back(answer);
    screen->BtnCallAddCount();
    pop->ClickOK();
    Frames(3);
    ++sent;
    // Exactly one request for each confirmed purchase, also for the lost answer: a resend would
    // push the total above the number of presses.
    EXPECT_EQ(net->Of("BuyJinJiCount").size(), static_cast<std::size_t>(sent));
    EXPECT_FALSE(UIManager::openWait);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "L_tip_poserror");
  }
  // One prompt for each bad answer, none doubled.
  EXPECT_EQ(Prompts().size(), 5u);
  EXPECT_EQ(Held(kDiamond), 500);
  EXPECT_EQ(Held(kTicket), 0);
  EXPECT_EQ(s->_buyJinJiTicketCount, 2);
}

TEST_F(JinJiRewardsTest, TheEndRewardShowsTheRanksAddsTheItemsAndTheBoxTurnsClaimed) {
  s->dic_HaveItems[kDiamond] = 5;
  // The claim status is still 0, so the box is drawn as open to claim, with its red point and no
  // text.
  screen->EndSet();
  EXPECT_TRUE(redPoint->activeSelf());
  EXPECT_EQ(screen->tx_rewardBoxTip->text(), "");
  // The answer mixes forms on purpose. Numbers may come as text, as in "41", "57" and "2"; an
  // entry with a negative item id, one with a negative count and one that is no object must each
  // be passed over without stopping the others.
  AnswerText("GetJinJiEndReward", R"({"rank1_position": -1, "rank2_position": 0, "rank3_position": "41",
      "itemArr": [{"item": 20, "count": 300}, {"item": "57", "count": "2"}, {"item": -1, "count": 5},
                  {"item": 1, "count": -9}, 7]})");
  screen->btn_overRewardBox->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(net->Arg("GetJinJiEndReward", 0, "rc_get"), "get");
  EXPECT_TRUE(screen->showEndRank->activeSelf());
  // Positions count from 0 and are shown one higher, so 0 reads 1 and 41 reads 42, while -1 has no
  // place to show and reads 1000+.
  EXPECT_EQ(screen->tx_showEndRank1->text(), "1000+");
  EXPECT_EQ(screen->tx_showEndRank2->text(), "1");
  EXPECT_EQ(screen->tx_showEndRank3->text(), "42");
  // The added 1 takes the largest int to 2147483648, which an int cannot hold, so the sum has to
  // be made in a wider type.
  EXPECT_EQ(UI_JinJiMoWu::GetRankPosName(2147483647), "2147483648");
  EXPECT_EQ(Held(kDiamond), 305);
  EXPECT_EQ(Held(57), 2);
  // A null pointer shows that no entry was made for the bad id, which is stricter than a count of
  // 0.
  EXPECT_EQ(s->dic_HaveItems.Find(-1), nullptr);
  EXPECT_EQ(Held(1), 0);
  // The status -1 marks the reward as claimed; the red point, the text and the next press all
  // follow from it.
  EXPECT_EQ(s->_jinjiEndRewardStatus, -1);
  EXPECT_FALSE(redPoint->activeSelf());
  EXPECT_EQ(screen->tx_rewardBoxTip->text(), "L_yilingqu");
  // A claimed box only says so.
  screen->btn_overRewardBox->onClick.Invoke();
  Frames(2);
  // Still the one request from the first press, so the second press was stopped before it reached
  // the server.
  EXPECT_EQ(net->Of("GetJinJiEndReward").size(), 1u);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_yilingqu"});
}

TEST_F(JinJiRewardsTest, AnEndRewardClaimedBeforeHasNoRedPointAndATapOnlyPrompts) {
  s->_jinjiEndRewardStatus = -1;
  // Both objects are first put in the state opposite to the expected one, so the checks after
  // EndSet prove that it set them and did not just leave them.
  redPoint->SetActive(true);
  screen->btn_overRewardBox->gameObject()->SetActive(false);
  screen->EndSet();
  EXPECT_TRUE(screen->btn_overRewardBox->gameObject()->activeSelf());
  EXPECT_FALSE(redPoint->activeSelf());
  EXPECT_EQ(screen->tx_rewardBoxTip->text(), "L_yilingqu");
  screen->btn_overRewardBox->onClick.Invoke();
  screen->btn_overRewardBox->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(net->Of("GetJinJiEndReward").empty());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"L_yilingqu", "L_yilingqu"}));
}

TEST_F(JinJiRewardsTest, ARefusedOrUnreadableEndRewardIsToldAndChangesNothing) {
  // No answer, JSON null, a zero as text or number, a text that does not parse, and a text that
  // parses to an array where an object is needed.
  const std::optional<Json> refused[] = {std::nullopt, Json(nullptr), Json("0"), Json(0), Json("not json"),
                                         Json("[1,2]")};
  s->dic_HaveItems[kDiamond] = 5;
  screen->EndSet();
  for (const auto& answer : refused) {
    SCOPED_TRACE(answer ? answer->dump() : "missing");
    // The handler is called directly, without a request, so each form of answer meets the same
    // unclaimed state.
    screen->Server_GetEndItemOverSet(answer);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "L_tip_errcaozuopf");
    // The status must stay 0: a refusal that marked the box as claimed would block another try.
    EXPECT_EQ(s->_jinjiEndRewardStatus, 0);
    EXPECT_FALSE(screen->showEndRank->activeSelf());
    EXPECT_TRUE(redPoint->activeSelf());
    EXPECT_EQ(Held(kDiamond), 5);
  }
}

// Lost answers are asked again after a pause under the first request id; the one
// answer that arrives is applied once.
TEST_F(JinJiRewardsTest, LostEndRewardAnswersAreResentUnderOneIdAndGrantedOnce) {
  // The two failures are used up before the answer queued next, so three requests are needed in
  // all.
  net->Fail("GetJinJiEndReward", 2);
  AnswerText("GetJinJiEndReward", R"({"rank1_position": 2, "rank2_position": -1, "rank3_position": -1,
      "itemArr": [{"item": 20, "count": 300}]})");
  screen->EndSet();
  screen->btn_overRewardBox->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(net->Of("GetJinJiEndReward").size(), 1u) << "no resend at once";
  EXPECT_TRUE(UIManager::openWait);
  // Runs at most 300 frames of 0.05 seconds, 15 seconds of game time, and stops as soon as the
  // wait flag falls, which lets the pauses between the resends pass without fixing their length.
  for (int i = 0; i < 300 && UIManager::openWait; ++i) Frames(1, 0.05f);
  ASSERT_EQ(net->Of("GetJinJiEndReward").size(), 3u);
  EXPECT_EQ(Id("GetJinJiEndReward", 0), Id("GetJinJiEndReward", 1));
  EXPECT_EQ(Id("GetJinJiEndReward", 0), Id("GetJinJiEndReward", 2));
  EXPECT_FALSE(Id("GetJinJiEndReward", 0).empty());
  EXPECT_EQ(Held(kDiamond), 300);
  EXPECT_EQ(screen->tx_showEndRank1->text(), "3");
  // Another 30 seconds of game time would bring out a resend still pending after the success, or a
  // second grant.
  Frames(600, 0.05f);
  EXPECT_EQ(net->Of("GetJinJiEndReward").size(), 3u);
  EXPECT_EQ(Held(kDiamond), 300);
}

TEST_F(JinJiRewardsTest, TheDeadBoxButtonShowsForAnUnclaimedDeadPointRankingThePlayer) {
  // Three things must hold together for the button to show: the point is dead, the player is in
  // its ranking, and its id is not in the claimed list. Each of the last three rows breaks just
  // one of them.
  struct Case {
    const char* what;
    bool dead;
    std::vector<std::string> ranked;
    std::vector<int> claimed;
    bool shown;
  } cases[] = {
      {"dead, ranked, unclaimed", true, {"other", "me"}, {}, true},
      {"dead, ranked, claimed", true, {"me"}, {9}, false},
      {"dead, not ranked", true, {"other"}, {}, false},
      {"alive, ranked", false, {"me"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* point = Point(9, c.dead, c.ranked);
    s->list_jinjiPointDeadBoxGetOver = c.claimed;
    screen->CheckShowMonsterHeadBox();
    EXPECT_EQ(DeadBoxShown(), c.shown);
    // Removed at once, because a point left on the anchor would still be there when the next case
    // looks.
    engine::Object::DestroyImmediate(point->gameObject());
  }
  // A point replaced in this frame still sits first on its anchor: the new one counts.
  auto* old = Point(9, true, {"me"});
  // Unlike DestroyImmediate above, this leaves the old point on its anchor for now, and no frame
  // passes before the check. The old point alone would show the button, the living new one must
  // not, so a hidden button proves which of the two was read.
  engine::Object::Destroy(old->gameObject());
  Point(9, false, {"me"});
  screen->CheckShowMonsterHeadBox();
  EXPECT_FALSE(DeadBoxShown());
}

TEST_F(JinJiRewardsTest, ClaimingTheDeadBoxesAddsTheItemsAndHidesTheButtonAlsoOnRedraw) {
  // Only point 7 can make the button show: 25 is dead and ranked but already claimed, and 3 is
  // alive.
  Point(25, true, {"me"});
  Point(7, true, {"other", "me"});
  Point(3, false, {"me"});
  s->list_jinjiPointDeadBoxGetOver = {25};
  s->dic_HaveItems[1] = 10;
  screen->CheckShowMonsterHeadBox();
  ASSERT_TRUE(DeadBoxShown());
  // The key "x" is no point number and must be dropped, while "7" joins the claimed list. The
  // count "4000" comes as text and still adds up with the 10 held to 4010.
  AnswerText("JinJiGetMonsterDeadBoxReward",
             R"({"pointJs": {"7": 1, "x": 1}, "itemArr": [{"item": 57, "count": 1}, {"item": 1, "count": "4000"}]})");
  screen->btn_oneMonsterDeadBoxReward->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(net->Arg("JinJiGetMonsterDeadBoxReward", 0, "rc_get"), "get");
  EXPECT_FALSE(hub->waitBuyPannle->activeSelf());
  EXPECT_EQ(Held(57), 1);
  EXPECT_EQ(Held(1), 4010);
  EXPECT_EQ(shown->tx_des.text(), "L_jishajiangjin");
  EXPECT_EQ(shown->tx_title.text(), "L_gongxihuode");
  EXPECT_FALSE(DeadBoxShown());
  // The new id goes behind the one already there; earlier claims must not be lost, or their boxes
  // would be offered again.
  EXPECT_EQ(s->list_jinjiPointDeadBoxGetOver, (std::vector<int>{25, 7}));
  // Drawing again shows that the button stays hidden because of the claimed list, not just because
  // the claim switched it off.
  screen->CheckShowMonsterHeadBox();
  EXPECT_FALSE(DeadBoxShown());
}

TEST_F(JinJiRewardsTest, AnEmptyDeadBoxAnswerClosesTheMaskAndChangesNothing) {
  Point(7, true, {"me"});
  screen->CheckShowMonsterHeadBox();
  // Starts above 0 so that the first pass shows an empty answer setting the counter back; the
  // later passes find it at 0 already.
  m->_networkReconnectCount = 3;
  const std::optional<Json> empty[] = {std::nullopt, Json(nullptr), Json("0"), Json("{oops"), Json("[]")};
  for (const auto& answer : empty) {
    SCOPED_TRACE(answer ? answer->dump() : "missing");
    // The mask is opened by hand because the handler is called without the request that would go
    // with it.
    hub->CallWaitBuyPannle(true, "");
    screen->OpenBox_OverSet(answer);
    EXPECT_FALSE(hub->waitBuyPannle->activeSelf());
    EXPECT_EQ(m->_networkReconnectCount, 0);
    // Nothing was claimed, so the button has to stay for another try.
    EXPECT_TRUE(DeadBoxShown());
    EXPECT_TRUE(s->list_jinjiPointDeadBoxGetOver.empty());
  }
}

// Errors resend at once under the same id through the shared counter; the sixth
// error in a row gives the forced network pop-up.
TEST_F(JinJiRewardsTest, DeadBoxErrorsResendUnderOneIdThenThePopUp) {
  Point(7, true, {"me"});
  net->Fail("JinJiGetMonsterDeadBoxReward", 2);
  AnswerText("JinJiGetMonsterDeadBoxReward", R"({"pointJs": {"7": 1}, "itemArr": [{"item": 57, "count": 1}]})");
  screen->Server_GetMonsterDeadBoxReward();
  // Ten frames are enough for both resends and the answer, since this claim does not pause between
  // tries as the end reward does.
  Frames(10);
  const auto sent = net->Of("JinJiGetMonsterDeadBoxReward");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Id("JinJiGetMonsterDeadBoxReward", 0), Id("JinJiGetMonsterDeadBoxReward", 2));
  EXPECT_EQ(Held(57), 1);
  // The success clears the shared counter, so the second half of the test starts its row of errors
  // from nothing.
  EXPECT_EQ(m->_networkReconnectCount, 0);

  net->Fail("JinJiGetMonsterDeadBoxReward", 6);
  screen->Server_GetMonsterDeadBoxReward();
  Frames(20);
  // The first send and five resends fail, which adds 6 to the 3 requests from before. The sixth
  // error brings the pop-up in place of a seventh send.
  EXPECT_EQ(net->Of("JinJiGetMonsterDeadBoxReward").size(), 9u);
  EXPECT_TRUE(pop->b_isForce);
  EXPECT_EQ(Held(57), 1);
}

TEST_F(JinJiRewardsTest, TheScreenPlaysItsOwnMusicAndTheLobbysWhenItCloses) {
  // Both playing: the screen's own track starts over.
  Music(screen->music_lobby.get())->Play();
  Music(screen->music_jinji.get())->Play();
  // Drops the two Play events made by the test itself, leaving just what the screen does.
  engine::AudioLog::Get().Clear();
  screen->BtnOPenSet();
  EXPECT_TRUE(Music(screen->music_jinji.get())->isPlaying());
  EXPECT_FALSE(Music(screen->music_lobby.get())->isPlaying());
  std::vector<std::pair<engine::AudioEvent::Kind, std::string>> order;
  for (const auto& e : engine::AudioLog::Get().events()) order.emplace_back(e.kind, e.object);
  using K = engine::AudioEvent::Kind;
  // The lobby track stops first, so the two never sound together. The screen's track was already
  // playing, and the Stop before its Play is what takes it back to the beginning.
  EXPECT_EQ(order, (std::vector<std::pair<K, std::string>>{
                       {K::Stop, "music_lobby"}, {K::Stop, "music_jinji"}, {K::Play, "music_jinji"}}));
  screen->BtnCloseSet();
  EXPECT_FALSE(Music(screen->music_jinji.get())->isPlaying());
  EXPECT_TRUE(Music(screen->music_lobby.get())->isPlaying());
}

// Both claims against the local backend, embedded or over http, with their first two
// answers lost: stand-ins for the two scripts grant on the server and count their
// runs; the repeated request id gets the first answer, so each is granted once.
class JinJiRewardsRoadTest : public backend_testing::PlayerRoadTest {
 protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    LogIn("jinji-rewards-player");
    // Shared and atomic because the scripts belong to the backend, which may run them on another
    // thread and may keep them longer than one test object lives.
    runs = std::make_shared<std::atomic<int>>(0);
    // A local copy for the lambdas to capture; naming the member inside them would capture the
    // fixture itself.
    auto counted = runs;
    WithBackend([counted](platform::local::LocalBackend& b) {
      using platform::local::CloudArgs;
      using platform::local::CloudContext;
      b.scripts().Register("GetJinJiEndReward", [counted](CloudContext& c, const CloudArgs&) {
        ++*counted;
        // The server stores the same 300 that the answer reports. The client adds the reported
        // amount to its own count, so both sides agree only when each did so once.
        platform::local::items::AddCount(c.db, c.playerId, kDiamond, 300);
        return platform::local::answer::JsonText(
            Json{{"rank1_position", 4}, {"rank2_position", -1}, {"rank3_position", 0},
                 {"itemArr", Json::array({Json{{"item", kDiamond}, {"count", 300}}})}});
      });
      b.scripts().Register("JinJiGetMonsterDeadBoxReward", [counted](CloudContext& c, const CloudArgs&) {
        ++*counted;
        platform::local::items::AddCount(c.db, c.playerId, 57, 1);
        return platform::local::answer::JsonText(
            Json{{"pointJs", Json{{"25", 1}}}, {"itemArr", Json::array({Json{{"item", 57}, {"count", 1}}})}});
      });
    });
    screen = engine::GameObject::Create("UI_JinJiMoWu")->AddComponent<UI_JinJiMoWu>();
  }
  void LoseTwoAnswers(const std::string& function) {
    platform::backend::BackendClient::Get().faults().Add(
        platform::backend::Fault{platform::backend::FaultKind::DropAnswer, function, 2, 0.1f});
  }
  // Two lost answers and one that arrives make three calls. If a resend carried a new id, the
  // script would run again and the counter would read 3.
  void ExpectOneIdAndOneGrant(const std::string& function) {
    const auto sent = CallsOf(function);
    ASSERT_EQ(sent.size(), 3u);
    for (const Json& call : sent) EXPECT_EQ(call.value("RequestId", ""), sent[0].value("RequestId", ""));
    EXPECT_EQ(runs->load(), 1);
  }
  int Held(int item) const {
    const int* n = s_->dic_HaveItems.Find(item);
    return n ? *n : 0;
  }
  std::shared_ptr<std::atomic<int>> runs;
  UI_JinJiMoWu* screen = nullptr;
};

TEST_P(JinJiRewardsRoadTest, LostEndRewardAnswersAreGrantedOnce) {
  // A new account may already hold diamonds, so the test measures the gain and not a fixed total.
  const int before = Held(kDiamond);
  LoseTwoAnswers("GetJinJiEndReward");
  screen->Server_GetEndItem();
  // The wait flag falls when the claim is settled, which ends the pumping before the limit of 900
  // is reached.
  Pump([&] { return !UIManager::openWait; }, 900);
  ExpectOneIdAndOneGrant("GetJinJiEndReward");
  EXPECT_EQ(Held(kDiamond), before + 300);
  EXPECT_EQ(ServerCount(kDiamond), before + 300);
  EXPECT_EQ(s_->_jinjiEndRewardStatus, -1);
}

TEST_P(JinJiRewardsRoadTest, LostDeadBoxAnswersAreGrantedOnce) {
  LoseTwoAnswers("JinJiGetMonsterDeadBoxReward");
  screen->Server_GetMonsterDeadBoxReward();
  // This claim is waited for through the claimed list, which is empty for a new player and is
  // filled by the answer that gets through.
  Pump([&] { return !s_->list_jinjiPointDeadBoxGetOver.empty(); }, 900);
  ExpectOneIdAndOneGrant("JinJiGetMonsterDeadBoxReward");
  EXPECT_EQ(Held(57), ServerCount(57));
  EXPECT_EQ(s_->list_jinjiPointDeadBoxGetOver, std::vector<int>{25});
  EXPECT_EQ(manager_->_networkReconnectCount, 0);
}

// Runs each road test once for each transport and uses the transport's name as the ending of the
// test name.
INSTANTIATE_TEST_SUITE_P(Transports, JinJiRewardsRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
