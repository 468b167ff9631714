/*
 * Exercises the talent, genius, technology and traits screens together against a scripted backend.
 * GrowthTest seeds small data tables, and Build creates the lobby screens from them; derived
 * fixtures add the table their own screen needs. Tests put save data in place, script the answers,
 * act through the screens' methods and advance frames, because requests, throttles and animations
 * need time to pass. Results are read from the save, the widgets and the list of requests sent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/tests/ScriptedManagerTest.h"
#include "data/GeniusDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "growth/UI_DeportationAni.h"
#include "growth/UI_Genius.h"
#include "growth/UI_GeniusHead.h"
#include "growth/UI_SetBaoDiTalentBag.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentBox.h"
#include "growth/UI_TalentGacha.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "growth/UI_Technology.h"
#include "growth/UI_TechnologyChild.h"
#include "growth/UI_Traits.h"
#include "growth/UI_Traits_Child.h"
#include "growth/tests/TalentScreensKit.h"
#include "growth/ui_ShowGetTalentChild.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbySceneParts.h"
#include "social/UI_TipBillboard.h"
#include "store/UI_Store.h"
#include "ui/UIManager.h"

namespace {

using Json = platform::backend::Json;
using backend_testing::ScriptedTransport;

using talent_testing::Holder;

// The lobby's talent and growth screens over small tables: twelve talent rows
// (line i of quality i % 5), three heroes, thirty genius rows (layer i % 10 / 3
// within each tree), six technology rows and thirteen traits.
class GrowthTest : public backend_testing::ScriptedManagerTest {
 protected:
  // The base set-up comes first because it prepares the save and backend objects used here. Hero
  // 12 gets thirteen traits, one more than the twelve rows of the traits screen, and hero 7 gets
  // two, so switching heroes also has to hide rows.
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    std::vector<TalentDataClass> rows(12);
    for (int i = 0; i < 12; ++i) {
      rows[i].quality = static_cast<Quality>(i % 5);
      rows[i].name = "L_talent_" + std::to_string(i);
      rows[i].starAddAtts = rows[i].starAddAtts_3 = "0|0|0|0|0";
    }
    s->dataTalent = Holder<TalentDataClassObject>(rows);
    std::vector<TankDataClass> heroes(13);
    heroes[12].traitsIDs = "0|1|2|3|4|5|6|7|8|9|10|11|12";
    heroes[7].traitsIDs = "1|2";
    s->dataTankM = Holder<TankDataClassObject>(heroes);
    hub = talent_testing::MakeHub();
    edit = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
  }
  // Tests seed their save data before calling this, so the screens are built over it. The single
  // frame lets the screens set their static me pointers. A failed ASSERT here leaves Build but not
  // the calling test.
  void Build() {
    root = engine::GameObject::Create<engine::RectTransform>("Lobby")->transform();
    LobbySceneBuilder::BuildTalentList(root);
    LobbySceneBuilder::BuildHeroTalents(root);
    LobbySceneBuilder::BuildGrowth(root);
    Frames(1);
    talent = UI_Talent::me;
    wash = UI_TalentWash::me;
    ASSERT_TRUE(talent && wash && UI_DeportationAni::me);
  }
  void Own(std::initializer_list<int> lines) {
    for (int line : lines) s->dic_TalentLine_Level[line] = 1;
  }
  static bool Prompted(const std::string& text) { return talent_testing::Prompted(text); }
  // The editor over slot `slot` of `hero`, with book `line` chosen (-1: none) and confirmed.
  void Change(int hero, int slot, int line, const std::optional<std::string>& type = std::nullopt, int heldBy = -1) {
    // Bypasses the taps and puts the editor straight into the state they would leave: hero, slot,
    // and the line the save holds for that slot, with -1 for an empty or unknown one.
    edit->selectChKey = hero;
    UI_TalentPoint* point = talent->allPoints[static_cast<std::size_t>(slot)].get();
    point->chKey = hero;
    point->_thisSlotID = slot;
    const auto* slots = s->dic_ChKey_TalentIDs.Find(hero);
    const int* held = slots ? slots->Find(slot) : nullptr;
    point->_talentLine = held ? *held : -1;
    talent->selectTalent = engine::Ref<UI_TalentPoint>(point);
    // Emptied first, so a line of -1 really reaches Ready_Wash as a change without a book and not
    // with the one chosen earlier.
    wash->readyWashTalent = {};
    if (line >= 0) wash->readyWashTalent = talent->talentBookDic[line];
    wash->Ready_Wash(type, heldBy);
  }
  std::size_t Sent(const std::string& f) const { return net->Of(f).size(); }
  // Request names in the order they were sent, for tests that care which upload goes first.
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (const auto& [name, body] : net->sent) out.push_back(name);
    return out;
  }
  std::vector<UI_TalentBox*> Boxes() {
    std::vector<UI_TalentBox*> out;
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (auto* b = go->GetComponent<UI_TalentBox>()) out.push_back(b);
    return out;
  }
  // Type alone is not enough, since one box type can be offered in several sizes; the count picks
  // the size. Gives null when there is no match.
  UI_TalentBox* Box(const std::string& type, int count) {
    for (UI_TalentBox* b : Boxes())
      if (b->myTypeID == type && b->_myCount == count) return b;
    return nullptr;
  }

  UIManager* hub = nullptr;
  UI_TeamEdit* edit = nullptr;
  engine::Transform* root = nullptr;
  UI_Talent* talent = nullptr;
  UI_TalentWash* wash = nullptr;
};

// ---------------------------------------------------------------- slot change

TEST_F(GrowthTest, FiveSlotChangesSendFourAtOnceAndTheFifthThreeSecondsLater) {
  Own({1, 2, 3, 4, 5});
  Build();
  // Four of the five go out within three frames. The counts below fit sixty frames a second: 3 +
  // 170 = 173 frames is just short of three seconds, and twenty more pass it.
  for (int line = 1; line <= 5; ++line) Change(0, 0, line);
  Frames(3);
  EXPECT_EQ(Sent("TalentWash"), 4u);
  Frames(170);
  EXPECT_EQ(Sent("TalentWash"), 4u);
  Frames(20);
  EXPECT_EQ(Sent("TalentWash"), 5u);
  // The burst count starts again: a sixth goes at once.
  Change(0, 0, 1);
  Frames(3);
  EXPECT_EQ(Sent("TalentWash"), 6u);
}

TEST_F(GrowthTest, EverySlotChangeWaitsForTheHeroLevelsAndARemovalForTheCoinsToo) {
  Own({3, 4});
  s->dic_ChKey_TalentIDs[0] = {{0, 3}, {1, -1}, {2, -1}};
  Build();
  // Two things hold the removal back: coins marked as uploading, and a hero level still in the
  // queue. Both must clear before TalentWash may appear.
  SaveManager::b_upCoinDoing = true;
  m->AddChkeyLevelToReadyDic(0, 150);
  edit->selectChKey = 0;
  UI_TalentPoint* point = talent->allPoints[0].get();
  point->chKey = 0, point->_thisSlotID = 0, point->_talentLine = 3;
  talent->selectTalent = engine::Ref<UI_TalentPoint>(point);
  // The scripted answer of -1 stands for a slot left empty.
  net->Answer("TalentWash", Json(-1));
  wash->BtnDown();
  ASSERT_TRUE(pop->b_iAmOpen());
  pop->ClickOK();
  Frames(5);
  EXPECT_EQ(Sent("TalentWash"), 0u) << "the coins upload first";
  SaveManager::b_upCoinDoing = false;
  // Lets the queued level upload finish, after which the removal can follow.
  Settle(PlayFabManager::ChangeQueue::ChLevel);
  Frames(3);
  const auto order = Order();
  const auto levels = std::find(order.begin(), order.end(), "ChangeRoleLevels");
  const auto change = std::find(order.begin(), order.end(), "TalentWash");
  ASSERT_NE(levels, order.end());
  ASSERT_NE(change, order.end());
  // Comparing positions in the sent list proves the order, which the counts alone would not.
  EXPECT_LT(levels, change);
  // A removal carries -1 as the new book and the removed line, 3, as the one to delete.
  EXPECT_EQ(net->Arg("TalentWash", 0, "rc_washTalentKey1"), "-1");
  EXPECT_EQ(net->Of("TalentWash")[0]["FunctionParameter"]["rc_deletTalentKey"], 3);
  // A put-in waits for unsaved levels as well: the server judges the third slot on them.
  m->AddChkeyLevelToReadyDic(0, 151);
  net->Answer("TalentWash", Json(4));
  Change(0, 1, 4);
  Settle(PlayFabManager::ChangeQueue::ChLevel);
  Frames(3);
  // The second level upload shows that the put-in pushed level 151 out as well.
  EXPECT_EQ(net->Of("ChangeRoleLevels").size(), 2u);
}

TEST_F(GrowthTest, ABookMovedFromAnotherHeroLeavesItsSlotAndTheAnswerFillsTheSlotOfTheRequest) {
  Own({3, 4});
  s->dic_ChKey_TalentIDs[1] = {{0, -1}, {1, 3}, {2, -1}};
  s->dic_ChKey_TalentIDs[0] = {{0, -1}, {1, -1}, {2, -1}};
  Build();
  edit->selectChKey = 0;
  wash->CallWashPannel();
  wash->SelectOneTalentBook(talent->talentBookDic[3].get(), "des");
  UI_TalentPoint* first = talent->allPoints[0].get();
  first->chKey = 0, first->_thisSlotID = 0, first->_talentLine = -1;
  talent->selectTalent = engine::Ref<UI_TalentPoint>(first);
  net->Answer("TalentWash", Json(3));
  wash->BtnGoWash();
  ASSERT_TRUE(pop->b_iAmOpen()) << "the book's wearer is named";
  pop->ClickOK();
  // The player taps another slot before the answer comes.
  talent->selectTalent = talent->allPoints[2];
  Frames(3);
  EXPECT_EQ(s->dic_ChKey_TalentIDs[0][0], 3);
  EXPECT_EQ(s->dic_ChKey_TalentIDs[1][1], -1) << "the other hero gave it up";
  // The screen's current selection is slot 2 by now; the answer must go to the slot remembered
  // with the request, not to the selected one.
  EXPECT_EQ(first->_talentLine, 3) << "the slot of the request is filled";
  EXPECT_EQ(talent->allPoints[2]->_talentLine, -1);
  EXPECT_FALSE(UI_DeportationAni::aniGoing);
}

TEST_F(GrowthTest, ADeadBackendGetsFourResendsUnderOneRequestIdThenThePopUp) {
  Own({3});
  Build();
  // Ten failures are more than the sends allowed, so the run ends by the limit and not by a
  // success.
  net->Fail("TalentWash", 10);
  Change(0, 0, 3);
  // Each resend goes through the throttle again: the fifth send waits its 3 s.
  Frames(240);
  const auto bodies = net->Of("TalentWash");
  // One first send and four resends make five. Sharing one request id marks them as the same
  // change.
  ASSERT_EQ(bodies.size(), 5u);
  for (const auto& b : bodies) EXPECT_EQ(b.value("RequestId", ""), bodies[0].value("RequestId", ""));
  EXPECT_TRUE(m->b_networkBreak);
  // Giving up must also release the request, or the screen would go on counting it as under way.
  EXPECT_EQ(wash->requestsInFlight(), 0);
}

TEST_F(GrowthTest, ANullAnswerHidesTheCoverAndChangesNothing) {
  Own({3});
  Build();
  net->Answer("TalentWash", Json());
  Change(0, 0, 3);
  // The cover goes up as soon as the change is made, before any answer, so its later disappearance
  // is due to the null answer.
  EXPECT_TRUE(UI_DeportationAni::aniGoing);
  Frames(3);
  EXPECT_FALSE(UI_DeportationAni::aniGoing);
  // contains is asked first so that the lookup by key is not made for a hero without an entry.
  EXPECT_FALSE(s->dic_ChKey_TalentIDs.contains(0) && s->dic_ChKey_TalentIDs[0][0] == 3);
}

// ---------------------------------------------------------------- boxes

TEST_F(GrowthTest, AFreeBoxWithoutALastClaimIsFreeAfter965SecondsWithTheShopOpen) {
  Build();
  UI_TalentBox* q1 = Box("freeQ1", 1);
  ASSERT_TRUE(q1);
  Frames(2);
  EXPECT_EQ(q1->status, "countTime");
  UI_Store::Opening = true;
  // Raised so that the one-second frames below are not cut down to a shorter step.
  engine::Time::SetMaximumDeltaTime(1.0f);
  // About 964 seconds have passed here, one short of the limit; two more steps make 966 and free
  // the box.
  Frames(964, 1.0f);
  EXPECT_EQ(q1->status, "countTime");
  Frames(2, 1.0f);
  EXPECT_EQ(q1->status, "free");
  EXPECT_TRUE(q1->redPointShow);
}

TEST_F(GrowthTest, ATenMinuteOldClaimShowsTheRemainingTimeAndAFourthClaimLocksTheBox) {
  // The device clock stands ten minutes after the stored claim, so 600 of the 965 seconds are over
  // and 365 remain, written as 00:06:05.
  engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 20, 10, 0));
  s->dic_saveTime_data["normalTalentBox_LastTime"] = "2024-05-03 20:00:00";
  // Three claims are already used, which makes the purchase below the fourth and last of the day.
  s->dic_saveTime_data["freeCount"] = "3";
  Build();
  UI_TalentBox* q1 = Box("freeQ1", 1);
  EXPECT_NEAR(q1->_passTime, 600, 0.1);
  EXPECT_EQ(UIManager::GetRealTime(q1->_maxTime - 600), "00:06:05");
  UI_Store::Opening = true;
  engine::Time::SetMaximumDeltaTime(1.0f);
  // Two frames of 0.6 seconds add up to 1.2, enough for one redraw of the countdown.
  Frames(2, 0.6f);
  EXPECT_EQ(q1->tx_detail->text(), "00:06:04") << "redrawn a second on";
  // Skips the rest of the countdown, as the claim limit is the subject from here on.
  q1->SetStatus("free");
  net->Answer("BuyTalentBox", Json(R"({"talentArry":[{"talentKey":"1"}],"timeJson":{}})"));
  q1->BuyBox();
  Frames(3);
  EXPECT_EQ(q1->status, "lock");
  EXPECT_EQ(q1->tx_detail->text(), "L_todayismax");
  EXPECT_EQ(s->dic_saveTime_data["freeCount"], "4");
  q1->BuyBox();
  Frames(2);
  EXPECT_EQ(Sent("BuyTalentBox"), 1u) << "a locked box sends nothing";
}

TEST_F(GrowthTest, APaidBoxWithoutTicketsOffersTheStoreLineAndADoublePressSendsOne) {
  Build();
  UI_TalentBox* five = Box("TXTalentBox", 5);
  // A box of five takes 50 of item 36: 49 is one too few and leads to the prompt, while 60 leaves
  // 10 further down.
  s->dic_HaveItems[36] = 49;
  Frames(2);
  five->BuyBox();
  Frames(2);
  EXPECT_TRUE(Prompted("L_needitemno"));
  EXPECT_EQ(Sent("BuyTalentBox"), 0u);
  s->dic_HaveItems[36] = 60;
  // The first send is lost and the second answered, so one purchase produces two bodies.
  net->Fail("BuyTalentBox", 1);
  net->Answer("BuyTalentBox",
              Json(R"({"talentArry":[{"talentKey":"1"},{"talentKey":"2"},{"talentKey":"3"},{"talentKey":"4"},{"talentKey":"10"}],
                       "timeJson":{"TXTalentBox":{"baodiCount":"12","baodiGet":"10","baodiCountQ3":"4"}}})"));
  // These two keys exist beforehand because the answer overwrites only keys that are already
  // stored; the Q3 key is left out on purpose and must stay absent.
  s->dic_saveTime_data["TXTalentBox_BaoDiCountQ4"] = "7";
  s->dic_saveTime_data["TXTalentBox_BaoDiGetQ4"] = "-1";
  // The second press comes while the first purchase is still under way and must add neither a
  // request nor a charge.
  five->BuyBox();
  five->BuyBox();
  Frames(4);
  const auto bodies = net->Of("BuyTalentBox");
  ASSERT_EQ(bodies.size(), 2u) << "one press, one resend";
  EXPECT_EQ(bodies[0].value("RequestId", ""), bodies[1].value("RequestId", "")) << "a lost answer is charged once";
  EXPECT_EQ(s->dic_HaveItems[36], 10);
  EXPECT_EQ(s->dic_saveTime_data["TXTalentBox_BaoDiCountQ4"], "12");
  EXPECT_EQ(s->dic_saveTime_data["TXTalentBox_BaoDiGetQ4"], "10");
  EXPECT_FALSE(s->dic_saveTime_data.Find("TXTalentBox_BaoDiCountQ3")) << "only present keys are copied";
  EXPECT_EQ(five->lastDrawn, (std::vector<int>{1, 2, 3, 4, 10}));
  EXPECT_TRUE(s->dic_TalentLine_Level.Find(10));
}

TEST_F(GrowthTest, ThePityDisplayAndTheChosenTargetOnLineZeroAreShown) {
  // Each counter is one short of its limit, 49 of 50 and 14 of 15, and the slider already stands
  // at its maximum there.
  s->dic_saveTime_data["TXTalentBox_BaoDiCountQ4"] = "49";
  s->dic_saveTime_data["TXTalentBox_BaoDiCountQ3"] = "14";
  Build();
  UI_Store::b_awakeCreatOver = true;
  Frames(2);
  UI_TalentGacha* g = UI_TalentGacha::me;
  ASSERT_TRUE(g);
  EXPECT_EQ(g->tx_baodiCountQ4->text(), "49/50");
  EXPECT_EQ(g->slider_baodiQ4->value(), g->slider_baodiQ4->maxValue());
  EXPECT_EQ(g->tx_baodiCountQ3->text(), "14/15");
  EXPECT_EQ(g->im_baodiGetItem->transform()->parent()->localScale.x, 0) << "no target";
  // The server accepts line 0 although the day data named no target key: it is stored.
  auto* bag = engine::GameObject::Find("UI_SetBaoDiTalentBag")->GetComponent<UI_SetBaoDiTalentBag>();
  bag->CallBag(-1);
  Frames(30);
  bag->Cloud_SetBaoDiTalent(0);
  Frames(2);
  EXPECT_EQ(s->dic_saveTime_data["TXTalentBox_BaoDiGetQ4"], "0");
  EXPECT_EQ(UI_TalentGacha::_baodiTalentLine, 0);
  EXPECT_EQ(g->tx_baodiGetName->text(), "L_talent_0");
  // Opening the bag again reads the stored target back and puts the selection light on its head.
  bag->CallBag(-1);
  EXPECT_EQ(bag->im_selectLight->parent(), bag->dic_talentLine_head[0].get()) << "line 0 is pre-selected";
}

// ---------------------------------------------------------------- reveal

TEST_F(GrowthTest, EachCountOfBooksFillsItsPlacesAndOpenAllOpensEveryOne) {
  Own({0, 1, 2, 3, 4, 5});
  Build();
  auto* reveal = engine::GameObject::Find("UI_ShowGetTalent")->GetComponent<UI_ShowGetTalent>();
  // Entry n - 1 lists the places used for n books: a single one sits in the middle at place 2, and
  // three take places 1 to 3.
  const std::vector<std::vector<int>> places = {{2}, {0, 1}, {1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    UI_ShowGetTalent::Action_CallShowMe(n);
    std::vector<int> lines;
    for (int i = 0; i < n; ++i) lines.push_back(i);
    UI_ShowGetTalent::Action_ShowGetOver(lines, true);
    std::vector<int> filled;
    for (int p = 0; p < 5; ++p)
      if (reveal->ui_showChilds_select[p]->saveBook) filled.push_back(p);
    EXPECT_EQ(filled, places[static_cast<std::size_t>(n - 1)]);
    UI_ShowGetTalent::Action_BtnOpenAll();
    // Long enough for the opening animations of up to five books to finish before their scale is
    // checked.
    Frames(400);
    for (int p : filled) EXPECT_EQ(reveal->ui_showChilds_select[p]->saveBook->transform()->localScale.x, 1) << p;
    EXPECT_TRUE(reveal->btn_close->gameObject()->activeSelf());
    UI_ShowGetTalent::Action_BtnCloseSet();
    Frames(2);
  }
}

TEST_F(GrowthTest, AFullStarBookBecomesTalentExpAStarUpIsMarkedAndOnlyShowChangesNothing) {
  s->dic_TalentLine_Level[4] = 1;
  s->dic_TalentLine_Chip[4] = 15;  // quality 4 at star 5
  s->dic_TalentLine_Level[9] = 1;
  s->dic_TalentLine_Chip[9] = 2;  // quality 4 at star 2: the next copy makes 3
  Build();
  engine::GameObject::Create("UI_HandBook")->AddComponent<UI_HandBook>();
  Frames(1);
  auto* reveal = engine::GameObject::Find("UI_ShowGetTalent")->GetComponent<UI_ShowGetTalent>();
  s->dic_HaveItems[7] = 0;
  UI_ShowGetTalent::Action_CallShowMe(3);
  // Three books fill places 1 to 3 in the order given. With false as the last argument the reveal
  // itself applies the books; with true, further down, it just shows them.
  UI_ShowGetTalent::Action_ShowGetOver({4, 9, 6}, false);
  EXPECT_EQ(reveal->ui_showChilds_select[1]->type, "item7");
  EXPECT_EQ(reveal->ui_showChilds_select[2]->type, "starUp");
  EXPECT_EQ(reveal->ui_showChilds_select[3]->type, "new");
  EXPECT_EQ(s->dic_HaveItems[7], 1800);
  EXPECT_EQ(s->_TalentStar(9), 3);
  const auto& book = UI_HandBook::activated;
  EXPECT_NE(std::find(book.begin(), book.end(), UI_HandBook::Active{"talent", 9, 3}), book.end()) << "handbook star 3";
  EXPECT_NE(std::find(book.begin(), book.end(), UI_HandBook::Active{"talent", 6, 1}), book.end());
  EXPECT_TRUE(s->dic_TalentLine_Level.Find(6));
  UI_ShowGetTalent::Action_BtnCloseSet();

  // A reward applied a new book before the reveal: it still shows as new.
  UI_Talent::AddTalentBook(8);
  // Taken after the book was added, so an equal value later proves that the reveal did not apply
  // it a second time.
  const int exp = s->dic_HaveItems[7];
  const int chips = s->_HaveTalentChip(8);
  UI_ShowGetTalent::b_frmPopShowItem = true;
  UI_ShowGetTalent::Action_CallShowMe(1);
  UI_ShowGetTalent::Action_ShowGetOver({8}, true);
  EXPECT_EQ(reveal->ui_showChilds_select[2]->type, "new");
  UI_ShowGetTalent::Action_BtnOpenAll();
  Frames(120);
  EXPECT_EQ(reveal->ui_showChilds_select[2]->bookTrigger, "New");
  EXPECT_EQ(s->dic_HaveItems[7], exp);
  EXPECT_EQ(s->_HaveTalentChip(8), chips);
  UI_ShowGetTalent::Action_BtnCloseSet();
  Frames(2);

  // A book bought with no reveal after it, then a reward's copy of it: the reveal shows the copy.
  UI_Talent::AddTalentBook(7);
  // Asked before the second copy is added, as the outcome describes what the next copy would
  // become. The reveal must then repeat this text and not the older "new".
  const std::string copy = UI_ShowGetTalent::Outcome(7);
  ASSERT_NE(copy, "new");
  UI_Talent::AddTalentBook(7);
  UI_ShowGetTalent::b_frmPopShowItem = true;
  UI_ShowGetTalent::Action_CallShowMe(1);
  UI_ShowGetTalent::Action_ShowGetOver({7}, true);
  EXPECT_EQ(reveal->ui_showChilds_select[2]->type, copy);
  UI_ShowGetTalent::Action_BtnCloseSet();
  Frames(2);

  // Two copies of one book in one reward: the first was new, the second a copy.
  const std::string first = UI_ShowGetTalent::Outcome(3);
  ASSERT_EQ(first, "new");
  UI_Talent::AddTalentBook(3);
  // Read between the two additions: the first copy already counts as owned here, so the two
  // outcomes differ although the line is the same.
  const std::string second = UI_ShowGetTalent::Outcome(3);
  UI_Talent::AddTalentBook(3);
  UI_ShowGetTalent::b_frmPopShowItem = true;
  UI_ShowGetTalent::Action_CallShowMe(2);
  UI_ShowGetTalent::Action_ShowGetOver({3, 3}, true);
  EXPECT_EQ(reveal->ui_showChilds_select[0]->type, first);
  EXPECT_EQ(reveal->ui_showChilds_select[1]->type, second);
}

// ---------------------------------------------------------------- cover pop-up

TEST_F(GrowthTest, AHeroCoverShowsItsBubbleAfterASecondAndHidesAtThreeAndAHalf) {
  Build();
  UI_DeportationAni* ani = UI_DeportationAni::me;
  ani->ShowMe(0, {}, "Scout");
  // Frame totals of 50, 70, 200 and 225 stand for about 0.8, 1.2, 3.3 and 3.75 seconds, which
  // brackets the bubble at one second and the end at three and a half.
  Frames(50);
  EXPECT_FALSE(ani->roleChat->activeSelf());
  Frames(20);
  EXPECT_TRUE(ani->roleChat->activeSelf());
  EXPECT_EQ(ani->tx_chatDes->text(), "L_zaijian");
  Frames(130);
  EXPECT_TRUE(UI_DeportationAni::aniGoing);
  Frames(25);
  EXPECT_FALSE(UI_DeportationAni::aniGoing);
}

TEST_F(GrowthTest, ASlotChangeCoverTwoSecondsAfterAHeroCoverStaysUntilItsAnswer) {
  Own({3});
  Build();
  UI_DeportationAni::me->ShowMe(0, {}, "Scout");
  Frames(120);
  net->script["TalentWash"].push_back(ScriptedTransport::Lost());
  // The answer is held back by a failure and the three-second throttle of a fifth request.
  UI_TalentWash::_heapBuyCount = 4;
  Change(0, 0, 3);
  // The hero cover alone would end near frame 210. This check falls at frame 240, so a cover still
  // up belongs to the slot change.
  Frames(120);
  EXPECT_TRUE(UI_DeportationAni::aniGoing) << "the hero idle no longer hides it";
  EXPECT_EQ(UI_DeportationAni::me->_getTypeID, 3);
  Frames(120);
  EXPECT_FALSE(UI_DeportationAni::aniGoing);
}

TEST_F(GrowthTest, TheBooksCoverShrinksHoldersWithoutABookAndItsHidePlaysNoEffect) {
  Build();
  UI_DeportationAni* ani = UI_DeportationAni::me;
  // One icon for three holders: the first keeps scale 1, and the other two are shrunk to 0 rather
  // than left with an old picture.
  ani->ShowMeWash({engine::Sprite{"book_icon"}}, {engine::Sprite{"frame_q2"}});
  EXPECT_EQ(ani->books[0]->localScale.x, 1);
  EXPECT_EQ(ani->books[0]->Find("icon")->gameObject()->GetComponent<engine::Image>()->sprite.name, "book_icon");
  EXPECT_EQ(ani->books[1]->localScale.x, 0);
  EXPECT_EQ(ani->books[2]->localScale.x, 0);
  EXPECT_TRUE(ani->type1->activeSelf());
  ani->HideMe();
  EXPECT_FALSE(ani->type1->activeSelf());
  EXPECT_FALSE(UI_DeportationAni::aniGoing);
}

TEST_F(GrowthTest, TheBoxOpeningFreesItsCoverAtItsEndAndShowsTheQualitysBox) {
  Build();
  UI_DeportationAni::me->ShowOpenTalentBox(0, 3);
  EXPECT_TRUE(UI_DeportationAni::aniGoing);
  EXPECT_EQ(UI_DeportationAni::me->tx_openBoxCount->text(), "x3");
  // Two seconds suffice for the opening animation to end and release aniGoing without a HideMe
  // call.
  Frames(120);
  EXPECT_FALSE(UI_DeportationAni::aniGoing) << "OpenBox ends with AniOFF";
  UI_DeportationAni::me->HideMe();
  EXPECT_FALSE(UI_DeportationAni::me->type_openBox->activeSelf());
}

// ---------------------------------------------------------------- genius

class GeniusTest : public GrowthTest {
 protected:
  void SetUp() override {
    GrowthTest::SetUp();
    std::vector<GeniusDataClass> rows(30);
    // Within each tree of ten: layers 0, 0, 0, 1, 1, 1, 2, 2, 2, 3.
    for (int i = 0; i < 30; ++i) rows[i]._layer = (i % 10) / 3;
    s->dataGeniusM = Holder<GeniusDataClassObject>(rows);
    // The list is an optional; it needs a value, even an empty one, before the tests dereference
    // it.
    s->list_AddedGeniusLine.emplace();
  }
  UI_Genius* Open() {
    Build();
    auto* g = engine::GameObject::Find("UI_Genius")->GetComponent<UI_Genius>();
    g->BtnOpenSet();
    Frames(2);
    return g;
  }
  UI_GeniusHead* Head(UI_Genius* g, int line) {
    for (int t = 0; t < 3; ++t)
      for (UI_GeniusHead* h : g->Heads(t))
        if (h->_myDataLine == line) return h;
    return nullptr;
  }
};

TEST_F(GeniusTest, PointsComeOneForEveryTwoUserLevels) {
  // Halves are cut off: level 7 gives 3 points and level 9 gives 4.
  for (const auto& [level, points] : {std::pair{1, 0}, {2, 1}, {3, 1}, {7, 3}, {9, 4}}) {
    s->_userLevel = level;
    EXPECT_EQ(UI_Genius::GetAllPoint(), points) << level;
  }
}

TEST_F(GeniusTest, TakingANodeLocksItsLayerOpensTheNextAndTheLastPointLocksTheOtherTrees) {
  s->_userLevel = 4;  // two points
  UI_Genius* g = Open();
  EXPECT_EQ(g->_havePoint, 2);
  EXPECT_FALSE(Head(g, 0)->lockMe);
  EXPECT_TRUE(Head(g, 3)->lockMe) << "layer 1 waits for layer 0";
  Head(g, 0)->PointToUp();
  EXPECT_TRUE(Head(g, 0)->isUse);
  EXPECT_TRUE(Head(g, 1)->lockMe);
  EXPECT_FALSE(Head(g, 3)->lockMe);
  EXPECT_TRUE(m->geniusIsChge);
  Head(g, 1)->PointToUp();
  EXPECT_TRUE(Prompted("L_gnius_notp"));
  Head(g, 3)->PointToUp();
  EXPECT_EQ(g->_havePoint, 0);
  EXPECT_FALSE(g->redPoint->activeSelf());
  EXPECT_TRUE(Head(g, 10)->lockMe) << "the last point locks the other trees";
  EXPECT_TRUE(Head(g, 6)->lockMe) << "no next layer without points";
  Head(g, 0)->PointToUp();
  EXPECT_TRUE(Prompted("L_gnius_notsamep"));
  EXPECT_EQ(*s->list_AddedGeniusLine, (std::vector<int>{0, 3}));
  // Both points return and the tree goes back to its start: layer 0 open, layer 1 waiting.
  g->ResetPoint();
  EXPECT_EQ(g->_havePoint, 2);
  EXPECT_FALSE(Head(g, 0)->lockMe || Head(g, 0)->isUse);
  EXPECT_TRUE(Head(g, 3)->lockMe);
}

TEST_F(GeniusTest, OpeningJudgesEachNodeOnTheTakenLinesAndThePointsLeft) {
  s->_userLevel = 2;  // one point, taken
  *s->list_AddedGeniusLine = {0};
  UI_Genius* g = Open();
  EXPECT_EQ(g->_havePoint, 0);
  EXPECT_TRUE(Head(g, 0)->isUse);
  EXPECT_TRUE(Head(g, 1)->lockMe) << "no points left";
  EXPECT_TRUE(Head(g, 3)->lockMe);
  EXPECT_TRUE(Head(g, 10)->lockMe) << "something is taken and nothing is left";
  s->_userLevel = 1;
  s->list_AddedGeniusLine->clear();
  UI_Genius* fresh = engine::GameObject::Find("UI_Genius")->GetComponent<UI_Genius>();
  // AutoSet is made to run afresh: its done flag is lowered and the three layer maps are emptied,
  // so they are not filled a second time.
  fresh->awkSetOver = false;
  fresh->dicZd_layer_lines.clear();
  fresh->dicSc_layer_lines.clear();
  fresh->dicGn_layer_lines.clear();
  fresh->AutoSet();
  Frames(2);
  EXPECT_FALSE(Head(fresh, 0)->lockMe) << "with nothing taken layer 0 is open even at 0 points";
  // The open look does not grant a node. The tap itself checks the points and answers with a
  // prompt.
  Head(fresh, 0)->PointToUp();
  EXPECT_TRUE(Prompted("L_gnius_nopoint"));
}

TEST_F(GeniusTest, TheTakenNodesAreSavedOnCloseAndComeBackWithTheDayData) {
  s->_userLevel = 6;
  UI_Genius* g = Open();
  Head(g, 0)->PointToUp();
  Head(g, 10)->PointToUp();
  g->BtnCloseSet();
  Frames(3);
  ASSERT_EQ(Sent("SaveGenius"), 1u);
  EXPECT_EQ(net->Arg("SaveGenius", 0, "rc_geniusLines"), "['0','10']");
  // The lowered flag is what makes the second close send nothing.
  EXPECT_FALSE(m->geniusIsChge);
  g->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(Sent("SaveGenius"), 1u) << "nothing changed";
  // The next login's day data holds them again.
  s->list_AddedGeniusLine->clear();
  ASSERT_TRUE(m->LoadServerGetDay_Overset(Json(R"({"lordData":{"genius":[0,10,10]}})")));
  EXPECT_EQ(*s->list_AddedGeniusLine, (std::vector<int>{0, 10}));
}

// ---------------------------------------------------------------- technology

class TechnologyTest : public GrowthTest {
 protected:
  void SetUp() override {
    GrowthTest::SetUp();
    std::vector<TechnologyDataClass> rows(6);
    for (auto& r : rows) {
      // The usual row costs 100 of item 3 with factors 0.1 and 0.05. Row 1 changes factor between
      // bands, row 4 is locked until a hero reaches level 50, and row 5 has no factors.
      r._fullLevel = 2999;
      r._needItem = 3;
      r._needGold = 100;
      r.needUp = "0.1|0.05";
      r.factor = "0";
    }
    rows[1].needUp = "0|1";
    rows[4].factor = "Role|50";
    rows[5].needUp = "";  // no factors at all: 0 each
    s->dataTechnologyM = Holder<TechnologyDataClassObject>(rows);
  }
  UI_TechnologyChild* Node(int line) {
    for (UI_TechnologyChild* c : UI_Technology::me->AllChilds())
      if (c->_dataLine == line) return c;
    return nullptr;
  }
};

TEST_F(TechnologyTest, CostsGrowByTheirBandsFactorForEveryLine) {
  Build();
  UI_TechnologyChild* n = Node(0);
  ASSERT_TRUE(n);
  std::vector<int> costs;
  for (int level = 0; level <= 4; ++level) costs.push_back(n->NeedCount(level, n->techData));
  // Each step multiplies by 1.1 and is kept as a whole number: 100, 110, 121, then 133 from 133.1.
  EXPECT_EQ(costs, (std::vector<int>{100, 110, 121, 133, 146}));
  UI_TechnologyChild* b = Node(1);
  // Row 1 has factor 0 in the first band and 1 in the second. Level 299 still costs the base of
  // 100, and from level 300 the price doubles with each level: 200, then 400.
  EXPECT_EQ(b->NeedCount(299, b->techData), 100);
  EXPECT_EQ(b->NeedCount(300, b->techData), 200);
  EXPECT_EQ(b->NeedCount(301, b->techData), 400);
  EXPECT_EQ(Node(5)->NeedCount(2998, Node(5)->techData), 100) << "a line without factors";
  // One stored entry for each of the six rows, including the one with an empty factor text.
  EXPECT_EQ(UI_Technology::dic_dataLine_needUps.size(), 6u);
}

TEST_F(TechnologyTest, TheTenthLevelIsABreakThroughAndTheEleventhShowsItsTip) {
  // Starting at 9, the first level-up reaches 10 and changes the caption, and the second reaches
  // 11 and brings the tip. The large stock keeps the price out of the way.
  s->dic_TechnologyLine_Level[0] = 9;
  s->dic_HaveItems[3] = 100000;
  Build();
  std::vector<std::string> tips;
  UI_TipBillboard::Ac_CallMiddleTipDIY = [&](const std::string& title, const std::string&) { tips.push_back(title); };
  UI_TechnologyChild* n = Node(0);
  auto caption = [&] { return n->btn_toLevelUp->transform()->Find("tx_btnName")->gameObject()->GetComponent<engine::TextBase>()->text(); };
  EXPECT_EQ(caption(), "L_shengji");
  n->LevelUp();
  EXPECT_EQ(caption(), "L_tupo");
  EXPECT_TRUE(tips.empty());
  n->LevelUp();
  EXPECT_EQ(tips, (std::vector<std::string>{"L_tupo"}));
  EXPECT_EQ(s->dic_TechnologyLine_Level[0], 11);
  EXPECT_EQ(m->readyDic_technology_level[0], 11);
  s->dic_HaveItems[3] = 0;
  // An empty stock stops the third attempt before anything is written, so the saved level stays
  // 11.
  n->LevelUp();
  EXPECT_TRUE(Prompted("L_needitemno"));
  EXPECT_EQ(s->dic_TechnologyLine_Level[0], 11);
}

TEST_F(TechnologyTest, ANodeOpenedByAHeroLevelLightsTheRedPointAndHiddenNodesAreFilled) {
  Build();
  UI_TechnologyChild* n = Node(4);
  EXPECT_TRUE(n->b_lock);
  // Hidden on purpose: Creat has to fill nodes that are not active in the scene as well.
  n->gameObject()->SetActive(false);
  s->dic_TechnologyLine_Level[4] = 3;
  UI_Technology::me->Creat();
  EXPECT_EQ(n->_level, 3) << "a hidden node is filled too";
  // Row 4 asks for a hero at level 50, and this is the exact threshold.
  s->dic_ChKey_Level[0] = 50;
  UI_Technology::me->LockAndOpen();
  EXPECT_FALSE(n->b_lock);
  EXPECT_TRUE(n->gameObject()->activeSelf());
  EXPECT_TRUE(UI_Technology::me->obj_redPoint->activeSelf());
  UI_Technology::me->BtnCloseSet();
  EXPECT_FALSE(UI_Technology::me->obj_redPoint->activeSelf());
  Frames(2);
  // Unlocking changes what is shown but queues no level, so closing has nothing to upload.
  EXPECT_EQ(Sent("TechnologyLevelUp"), 0u) << "no level-up, no save";
}

TEST_F(TechnologyTest, ATapOnALockedNodeChangesNothing) {
  // More than the price of 100, so the lock is the one thing that can stop this tap.
  s->dic_HaveItems[3] = 1000;
  Build();
  UI_TechnologyChild* n = Node(4);
  ASSERT_TRUE(n->b_lock);
  n->LevelUp();
  EXPECT_EQ(n->_level, 0);
  EXPECT_EQ(s->dic_HaveItems[3], 1000) << "nothing paid";
  EXPECT_FALSE(s->dic_TechnologyLine_Level.contains(4));
  EXPECT_TRUE(m->readyDic_technology_level.empty());
  UI_Technology::me->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(Sent("TechnologyLevelUp"), 0u);
}

TEST_F(TechnologyTest, ThreeSavesKeepTheWaitMarksFiveRealSecondsAlsoAtTimeScaleZero) {
  Build();
  UI_Technology* t = UI_Technology::me;
  // With scaled time standing still, the marks can only disappear by real time. After 240 frames
  // about four seconds are over, and after 310 just above five.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) t->ShowWait();
  t->HideWait();
  Frames(240);
  EXPECT_TRUE(Node(0)->obj_wait->activeSelf());
  Frames(70);
  EXPECT_FALSE(Node(0)->obj_wait->activeSelf());
  // Put back at the end because the time scale is shared engine state.
  engine::Time::SetTimeScale(1);
}

TEST_F(TechnologyTest, TheCloseSavesQueuedHeroLevelsBeforeTheTechnology) {
  s->dic_HaveItems[3] = 1000;
  Build();
  // A hero level waits in the queue before the technology level-up is made, and closing the screen
  // must send the two in that order.
  m->AddChkeyLevelToReadyDic(0, 50);
  Node(0)->LevelUp();
  UI_Technology::me->BtnCloseSet();
  Settle(PlayFabManager::ChangeQueue::ChLevel);
  Settle(PlayFabManager::ChangeQueue::Technology);
  const auto order = Order();
  const auto levels = std::find(order.begin(), order.end(), "ChangeRoleLevels");
  const auto tech = std::find(order.begin(), order.end(), "TechnologyLevelUp");
  ASSERT_NE(tech, order.end());
  EXPECT_LT(levels, tech);
  EXPECT_EQ(net->Arg("TechnologyLevelUp", 0, "rc_newLevels"), "['0=1']");
}

// ---------------------------------------------------------------- traits

class TraitsTest : public GrowthTest {
 protected:
  void SetUp() override {
    GrowthTest::SetUp();
    std::vector<TraitsDataClass> rows(13);
    for (int i = 0; i < 13; ++i) rows[i]._needPoint = 1 + (12 - i) % 3;
    rows[3]._needPoint = 2;
    rows[5]._needPoint = 2;
    UI_Traits::TraitsData = Holder<TraitsDataClassObject>(rows);
  }
  UI_Traits* Open(int hero) {
    Build();
    auto* t = engine::GameObject::Find("UI_Traits")->GetComponent<UI_Traits>();
    // BtnCallMe reads the hero from the editor, so it is chosen first. Fifteen frames cover the
    // twelve rows, which are built one per frame.
    edit->selectChKey = hero;
    t->BtnCallMe();
    Frames(15);
    return t;
  }
};

TEST_F(TraitsTest, RowsComeCheapestFirstForAtMostTwelveTraitsAndThePointsAreTheStarsLeft) {
  s->dic_ChKey_Star[12] = 5;
  s->dic_ChKey_TraitsID[12] = {3, 5};
  UI_Traits* t = Open(12);
  EXPECT_EQ(UI_Traits::_remainPoint, 1);
  EXPECT_EQ(t->tx_reaminPoint->text(), "L_shengyu : 1");
  const auto rows = t->ShownRows();
  EXPECT_EQ(rows.size(), 12u);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1]->_needPoint, rows[i]->_needPoint);
  for (UI_Traits_Child* r : rows) EXPECT_NE(r->_dataLine, 12) << "the thirteenth line is left out";
  for (UI_Traits_Child* r : rows) {
    if (r->_needPoint == 2 && !r->b_active) {
      // One point is left, so an inactive trait of 2 must be marked as out of reach.
      EXPECT_TRUE(r->b_notEnouth);
    }
  }
}

TEST_F(TraitsTest, ActivationsOfTwoHeroesGoInOneCallWhenTheScreenCloses) {
  s->dic_ChKey_Star[12] = 5;
  s->dic_ChKey_Star[7] = 2;
  UI_Traits* t = Open(12);
  for (UI_Traits_Child* r : t->ShownRows())
    if (r->_dataLine == 3 || r->_dataLine == 5) r->AddPoint();
  edit->selectChKey = 7;
  // Moves to hero 7 without closing, so the activations of hero 12 are still queued. The rows
  // exist already, and two frames are enough.
  t->BtnCallMe();
  Frames(2);
  for (UI_Traits_Child* r : t->ShownRows())
    if (r->_dataLine == 1) r->AddPoint();
  t->BtnCloseMe();
  Settle(PlayFabManager::ChangeQueue::ChTraits);
  ASSERT_EQ(Sent("ChangeRoleTraits"), 1u);
  EXPECT_EQ(net->Arg("ChangeRoleTraits", 0, "rc_traits"), "['12=3|5','7=1']");
}

TEST_F(TraitsTest, AResetCostsTenDiamondsATraitTakenOnlyWhenTheServerSaysOne) {
  s->dic_ChKey_Star[12] = 5;
  s->dic_ChKey_TraitsID[12] = {0, 1, 2};
  s->dic_HaveItems[20] = 100;
  UI_Traits* t = Open(12);
  // The first answer is a refusal, which must leave the 100 diamonds and the three traits
  // untouched.
  net->Answer("TraitsReset", Json("0"));
  t->BtnResetPoint();
  ASSERT_TRUE(pop->b_iAmOpen());
  pop->ClickOK();
  Frames(3);
  EXPECT_EQ(Sent("TraitsReset"), 1u);
  EXPECT_EQ(s->dic_HaveItems[20], 100) << "a refusal takes nothing";
  EXPECT_EQ(s->dic_ChKey_TraitsID[12].size(), 3u);
  // Two lost sends and then an agreement: with the refused request this makes four bodies, and the
  // last three share one id.
  net->Fail("TraitsReset", 2);
  net->Answer("TraitsReset", Json("1"));
  t->GoReset(30);
  // No 1.5 second pause arises here, as the traits were put straight into the save and no trait
  // change is queued.
  Frames(5);
  const auto bodies = net->Of("TraitsReset");
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(bodies[1].value("RequestId", ""), bodies[3].value("RequestId", ""));
  // Charged once despite three sends: 100 - 30 = 70.
  EXPECT_EQ(s->dic_HaveItems[20], 70);
  EXPECT_TRUE(s->dic_ChKey_TraitsID[12].empty());
  s->dic_HaveItems[20] = 5;
  s->dic_ChKey_TraitsID[12] = {0};
  // Five diamonds do not cover the price of 10, so the prompt comes up before any request is
  // started.
  t->GoReset(10);
  EXPECT_TRUE(Prompted("L_tip_no20"));
}

TEST_F(TraitsTest, APercentValueIsWrittenTimesAHundred) {
  // The float 0.15 times 100 is slightly above 15; rounding to four decimals removes the rest
  // before the percent sign is added. The second case is written as it is.
  EXPECT_EQ(UI_Traits_Child::DescriptionAddFloat("+[f1]", 0.15f, DesType::isPer), "+15%");
  EXPECT_EQ(UI_Traits_Child::DescriptionAddFloat("+[f1]", 3.0f, DesType::isInt), "+3");
}

}  // namespace
