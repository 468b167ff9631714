/*
 * Runs the summon flow against a scripted backend: a test queues an answer, starts a draw through
 * the role or choice part, steps frames so the answer lands, then checks the save data, the calls
 * sent and the reveal. Draw counts, free draws and held items live in the shared save manager, so
 * they are set before the draw that depends on them. Drawn heroes come back through a static
 * callback into a roster, which shows the order and number of handovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/tests/ScriptedManagerTest.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "data/ItemDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_ChBag.h"
#include "lobby/LobbySceneParts.h"
#include "social/tests/RankFixture.h"
#include "store/NormalModeGaChaChoice.h"
#include "store/NormalModeGaChaRole.h"
#include "store/NormalModeGaChaShowCard.h"
#include "store/UI_PopBuy.h"
#include "store/UI_Store.h"
#include "ui/UIManager.h"

namespace {

using Json = platform::backend::Json;

using social_testing::TableOf;

// The lobby's summon parts for a player with 12 hero rows (5 and 6 of quality 3 and 4).
class GaChaTest : public backend_testing::ScriptedManagerTest {
 protected:
  // The base SetUp goes first, since the save manager is filled right after it. The tables are in
  // place before the scene is built, and the static me pointers are read after it, once the parts
  // they refer to exist.
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    std::vector<TankDataClass> heroes(12);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      heroes[i].name = "L_hero" + std::to_string(i);
      heroes[i].quality = i == 5 ? Quality::Q3 : i == 6 ? Quality::Q4 : Quality::Q1;
      // Entry n is the multiplier at star n, so star 2 gains 1.1 - 1 = 10% health. The damage text
      // below ends at star 3.
      heroes[i].starUp_Hp = "1|1.1|1.2|1.35|1.5|1.7|1.9|2.1|2.4";
      heroes[i].starUp_Dmg = "1|1.105|1.2";
    }
    s->dataTankM = TableOf<TankDataClassObject>(heroes);
    s->dataItemM = TableOf<ItemDataClassObject>(std::vector<ItemDataClass>(60));
    s->dataTaskMainM = TableOf<TaskDataClassObject>(std::vector<TaskDataClass>{});
    s->dataTaskBranchM = s->dataTaskDailyM = s->dataTaskWeekM = s->dataTaskMainM;
    s->list_GachaPointDetail.clear();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    UI_ChBag::Action_CreatNewRole = [this](int k) { roster.push_back(k); };
    root = engine::GameObject::Create<engine::RectTransform>("Lobby");
    LobbySceneBuilder::BuildSummon(root->transform());
    role = NormalModeGaChaRole::me;
    choice = NormalModeGaChaChoice::me;
    reveal = role->normalModeGaChaShowCard.get();
    Frames(1);
  }
  // The callback is static and captures this fixture, so it must be cleared before the fixture is
  // gone.
  void TearDown() override {
    UI_ChBag::Action_CreatNewRole = nullptr;
    ScriptedManagerTest::TearDown();
  }
  void Seconds(float t) { engine::Engine::Get().StepSeconds(t); }
  void Hold(int item, int n) { s->dic_HaveItems[item] = n; }
  int Held(int item) { return s->dic_HaveItems.ContainsKey(item) ? s->dic_HaveItems[item] : 0; }
  std::size_t Sent() { return net->Of("GaChaRole").size(); }
  // dump() makes text, which the return type wraps again: the answer is a JSON string that holds
  // JSON, not an object.
  static Json Roles(std::vector<int> keys, int point = 0) { return Json{{"point", point}, {"role", keys}}.dump(); }
  // Openness is read from the panel's x position, with 1000 and beyond counting as closed, not
  // from an active flag.
  bool RevealOpen() const {
    auto* rt = static_cast<engine::RectTransform*>(reveal->transform());
    return rt->anchoredPosition().x < 1000;
  }
  engine::Button* Select(int box) const { return reveal->btn_select_[box - 1].get(); }

  UIManager* ui = nullptr;
  engine::GameObject* root = nullptr;
  NormalModeGaChaRole* role = nullptr;
  NormalModeGaChaChoice* choice = nullptr;
  NormalModeGaChaShowCard* reveal = nullptr;
  std::vector<int> roster;
};

// Three free draws leave 2, 1 and 0 as text in the save, sent with rc_type -1. The fourth press
// sends nothing, so the count of calls stays at 3.
TEST_F(GaChaTest, FreeDrawsCountDownFromTwoAndThenTheButtonOpensTheScreen) {
  for (const char* after : {"2", "1", "0"}) {
    net->Answer("GaChaRole", Roles({3}));
    role->CheckGoldAndGoGaCha();
    Frames(2);
    EXPECT_EQ(s->dic_saveTime_data["remainGachaFree"], after);
    EXPECT_EQ(net->Arg("GaChaRole", Sent() - 1, "rc_type"), "-1");
  }
  EXPECT_FALSE(choice->b_iAmOpen);
  role->CheckGoldAndGoGaCha();
  EXPECT_EQ(Sent(), 3u);
  EXPECT_TRUE(choice->b_iAmOpen);
  for (const char* v : {"0", "-3", "x"}) {
    s->dic_saveTime_data["remainGachaFree"] = v;
    EXPECT_FALSE(role->B_CanFree()) << v;
  }
}

// Five calls at one instant send four. Then, by the clock: no mask at 0.9 s, mask up at 1.1 s,
// still four sent at 3.9 s, mask down and the fifth call out at 4.1 s.
TEST_F(GaChaTest, QuickDrawsGoOutFourAtOnceAndTheFifthAfterFourSecondsUnderTheMask) {
  s->dic_saveTime_data["remainGachaFree"] = "0";
  choice->BtnOpenSet();
  for (int i = 0; i < 5; ++i) role->Cloud_GachaRole(3, "false");
  EXPECT_EQ(Sent(), 4u);
  Seconds(0.9f);
  EXPECT_FALSE(UIManager::openWait);
  Seconds(0.2f);
  EXPECT_TRUE(UIManager::openWait) << "the mask from second 1";
  Seconds(2.8f);
  EXPECT_TRUE(UIManager::openWait);
  EXPECT_EQ(Sent(), 4u);
  Seconds(0.2f);
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_EQ(Sent(), 5u);
  // Draws 6 to 11 run on; the twelfth finds the run past ten and waits.
  for (int i = 6; i <= 11; ++i) {
    role->Cloud_GachaRole(3, "false");
    Seconds(4.1f);
  }
  // At 11 the run is past ten, so the next call is held even though the earlier ones had time to
  // go out. The counter falls to 0 at the hold, not at the later send.
  EXPECT_EQ(role->_heapGachaMore, 11);
  const std::size_t before = Sent();
  role->Cloud_GachaRole(3, "false");
  EXPECT_EQ(Sent(), before);
  EXPECT_EQ(role->_heapGachaMore, 0);
  Seconds(4.1f);
  EXPECT_EQ(Sent(), before + 1);
}

// The clearing time runs while b_iAmOpen is false: 20 s open change nothing, then 13.7 s closed
// are too few and 13.9 s are enough.
TEST_F(GaChaTest, TheThrottleClearsAfterThirteenPointEightSecondsWithTheScreenClosed) {
  role->Cloud_GachaRole(3, "false");
  choice->b_iAmOpen = true;
  Seconds(20);
  EXPECT_EQ(role->_heapGacha, 1) << "time with the screen open does not count";
  choice->b_iAmOpen = false;
  Seconds(13.7f);
  EXPECT_EQ(role->_heapGacha, 1);
  Seconds(0.2f);
  EXPECT_EQ(role->_heapGacha, 0);
  EXPECT_EQ(role->_heapGachaMore, 0);
}

// Page p stores the answer's point in entry p - 1, held within 0 to 50: -5 on page 2 becomes 0 and
// 80 on page 1 becomes 50. Page 0 stores no point, and neither does type -1 on page 1. The last
// entry grows by one with each of these single-key answers. The cases share one list, so each
// expectation builds on the one before.
TEST_F(GaChaTest, PityIsStoredForThePageShownWithinItsBounds) {
  s->list_GachaPointDetail = {7, 9, 0};
  struct Case {
    int page, type, point;
    std::vector<int> expect;
  } cases[] = {{2, 3, -5, {7, 0, 1}}, {1, 1, 80, {50, 0, 2}}, {0, 0, 30, {50, 0, 3}}, {1, -1, 12, {50, 0, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    choice->_selectPos = c.page;
    net->Answer("GaChaRole", Roles({1}, c.point));
    role->PlayFab_GaChaRole(c.type, "false");
    Frames(2);
    EXPECT_EQ(s->list_GachaPointDetail, c.expect);
  }
}

TEST_F(GaChaTest, OneKeyRevealsOneCardAndAnyOtherNumberTheTenCardRun) {
  // Starting at 19 puts a single draw exactly on the level 2 threshold of 20. The two-key answer
  // then lifts the count to 30, not 22.
  s->list_GachaPointDetail = {0, 0, 19};
  net->Answer("GaChaRole", Roles({2}));
  role->Cloud_GachaRole(3, "false");
  Frames(2);
  EXPECT_EQ(s->list_GachaPointDetail[2], 20);
  EXPECT_EQ(NormalModeGaChaRole::GachaLevel(), 2);
  Seconds(0.3f);
  Select(1)->onClick.Invoke();
  EXPECT_EQ(roster, std::vector<int>{2});
  roster.clear();
  net->Answer("GaChaRole", Roles({1, 4}));
  role->Cloud_GachaRole(4, "false");
  Frames(2);
  EXPECT_EQ(s->list_GachaPointDetail[2], 30) << "two keys count as ten";
  EXPECT_TRUE(reveal->btn_skip->gameObject()->activeSelf());
}

// The guide's forced free draw, whose card is never tapped, then the next draw:
// each answer's hero reaches the roster once.
TEST_F(GaChaTest, EachDrawsAnswerIsItsOwnWhenTheNextArrivesBeforeItsCard) {
  net->Answer("GaChaRole", Roles({2}));
  role->Cloud_GachaRole(-1, "false");
  Frames(2);
  EXPECT_TRUE(roster.empty()) << "its card hands it over";
  net->Answer("GaChaRole", Roles({5}));
  // Hero 2's card is still untapped, so the arrival of this second answer is what hands hero 2
  // over. Hero 5 waits for its own tap.
  role->Cloud_GachaRole(3, "false");
  Frames(2);
  EXPECT_EQ(roster, std::vector<int>{2}) << "the first answer's hero, before the second's lists";
  Seconds(0.3f);
  Select(1)->onClick.Invoke();
  EXPECT_EQ(roster, (std::vector<int>{2, 5}));
  Select(1)->onClick.Invoke();
  EXPECT_EQ(roster, (std::vector<int>{2, 5})) << "once";
}

// Levels start at 0, 20, 70, 170 and 470, and the bar shows the count past the level's start: 169
// gives 169 - 70 = 99 of 100. Level 5 is the last and keeps the width of 300, so 900 shows 900 -
// 470 = 430 of 300.
TEST_F(GaChaTest, TavernCountsGiveTheirLevelsAndBars) {
  struct Case {
    int n, level;
    const char* bar;
  } cases[] = {{0, 1, "0/20"},  {19, 1, "19/20"}, {20, 2, "0/50"},   {69, 2, "49/50"},   {70, 3, "0/100"},
               {169, 3, "99/100"}, {170, 4, "0/300"}, {469, 4, "299/300"}, {470, 5, "0/300"}, {900, 5, "430/300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    s->list_GachaPointDetail = {0, 0, c.n};
    EXPECT_EQ(NormalModeGaChaRole::GachaLevel(), c.level);
    choice->ShowPijiuLevelProgress();
    EXPECT_EQ(choice->slider_text_pjLevel->text(), c.bar);
  }
}

TEST_F(GaChaTest, TheRedDotNeedsAFreeDrawOrTenTavernItems) {
  s->dic_saveTime_data["remainGachaFree"] = "0";
  Hold(50, 9);
  role->CheckRedPoint();
  EXPECT_FALSE(role->redPoint->activeSelf());
  Hold(50, 10);
  role->CheckRedPoint();
  EXPECT_TRUE(role->redPoint->activeSelf());
  Hold(50, 0);
  s->dic_saveTime_data["remainGachaFree"] = "1";
  role->CheckRedPoint();
  EXPECT_TRUE(role->redPoint->activeSelf());
}

TEST_F(GaChaTest, CostsAreTakenBeforeTheDrawAndShortagesAreRouted) {
  auto* store = engine::GameObject::Create("UI_Store")->AddComponent<UI_Store>();
  Hold(50, 99);
  // No frame runs before the checks, so the ten of item 50 are taken by the press itself, not by
  // the answer.
  choice->BuyGacha(0);
  EXPECT_EQ(Held(50), 89);
  EXPECT_EQ(net->Of("GaChaRole")[0]["FunctionParameter"]["rc_count"], 10);
  // At 100 held the label asks for 100 and button 0 counts as a ten draw, while the press with 99
  // held cost 10.
  Hold(50, 100);
  choice->SetBtn0_NeedHave();
  EXPECT_EQ(choice->tx_needGold->text(), "100");
  EXPECT_TRUE(NormalModeGaChaRole::B_IsTenGacha(0));
  Hold(51, 1);
  // The store's line 6 sells item 51 for diamonds, through the picker.
  store->gridDiamond = engine::GameObject::Create("gridDiamond")->transform();
  auto* card = engine::GameObject::Create("card", store->gridDiamond.get())->AddComponent<UI_StoreHead>();
  card->_storItLine = 6;
  card->typeName = "diamond";
  // Seven rows make index 6, the card's line, the last valid one. A unit costs 60 of item 20, so
  // the missing nine come to 540, within the 1000 held.
  auto rows = std::make_shared<std::vector<StoreItemDataClass>>(7);
  for (auto& r : *rows) r._needItem = 20, r._needCount = 60, r._count = 1;
  auto table = std::make_shared<StoreItemDataClassTable>();
  table->Rows = rows;
  s->dataStoreDiamondM = std::make_shared<StoreItemDataClassObject>();
  s->dataStoreDiamondM->Table = table;
  auto* pop = engine::GameObject::Create("UI_PopBuy")->AddComponent<UI_PopBuy>();
  pop->btn_buy = engine::GameObject::Create("btn_buy")->AddComponent<engine::Button>();
  Hold(20, 1000);
  EXPECT_FALSE(choice->B_NeedHave(2));
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 9) << "the store line of item 51 opens for the missing nine";
  EXPECT_EQ(UI_PopBuy::SettingBuyCount, 0);
  pop->CloseSet();
  EXPECT_EQ(Held(51), 1);
  Hold(20, 599);
  const std::size_t sent = Sent();
  choice->BuyGacha(4);
  EXPECT_EQ(Held(20), 599);
  EXPECT_EQ(Sent(), sent);
}

// The answers are the text 0, a null, broken JSON, an empty hero list and a key that is no number.
// For each one the ten of item 51 go at the press and come back in full, with no hero handed over.
TEST_F(GaChaTest, AnUnreadableAnswerClosesTheRevealAndGivesTheCostBack) {
  for (Json answer : {Json("0"), Json(), Json("{not json"), Json(R"({"role":[]})"), Json(R"({"role":["x"]})")}) {
    SCOPED_TRACE(answer.dump());
    Hold(51, 10);
    choice->BuyGacha(2);
    EXPECT_EQ(Held(51), 0);
    if (answer.is_null()) net->script["GaChaRole"].push_back(Json(nullptr));
    else net->Answer("GaChaRole", answer);
    Frames(2);
    EXPECT_EQ(Held(51), 10);
    EXPECT_FALSE(RevealOpen());
    EXPECT_TRUE(roster.empty());
    // The loop draws five times in quick succession, and without this reset the throttle would
    // hold the fifth call back.
    role->_heapGacha = role->_heapGachaMore = 0;
  }
}

TEST_F(GaChaTest, ALuckyPickGrantsThatHeroOnceAndLowersTheMask) {
  net->Answer("GaChaRole", Json{{"luckyRole", {{"role1", {3}}, {"role2", {"4"}}, {"role3", {5}}}}}.dump());
  net->Answer("GaChaSelectOne", "4");
  s->list_GachaPointDetail = {1, 2, 3};
  role->PlayFab_GaChaRole(1, "false");
  Frames(2);
  EXPECT_EQ(role->list_TreeChKeys, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(s->list_GachaPointDetail, (std::vector<int>{1, 2, 3})) << "an offer changes no count";
  Seconds(0.3f);
  ASSERT_TRUE(Select(2)->gameObject()->activeSelf());
  Select(2)->onClick.Invoke();
  EXPECT_TRUE(UIManager::openWait);
  Frames(2);
  // The call carries the number of the tapped box, 2, not the key of the hero in it, which is 4.
  EXPECT_EQ(net->Arg("GaChaSelectOne", 0, "rc_selectID"), "2");
  EXPECT_EQ(roster, std::vector<int>{4});
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_FALSE(RevealOpen());
}

TEST_F(GaChaTest, ASkipAtTheFourthCardHandsCardsFourToTenOverOnce) {
  for (int k = 0; k < 12; ++k) s->haveChList.push_back(k);  // no new-hero box to wait for
  // Eleven keys meet ten summary slots: the second 1 at the end still reaches the roster, but adds
  // no card to the summary.
  net->Answer("GaChaRole", Roles({0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 1}));
  role->PlayFab_GaChaRole(2, "false");
  Frames(2);
  for (int i = 0; i < 3; ++i) {
    Seconds(0.3f);
    Select(1)->onClick.Invoke();
    Seconds(0.6f);
  }
  EXPECT_EQ(roster, (std::vector<int>{0, 1, 2}));
  Seconds(0.3f);
  // The fourth card is up but untapped, so the skip has to deliver it with the rest, without
  // repeating the three already handed over.
  reveal->BtnMarkSkip();
  Seconds(2);
  EXPECT_EQ(roster, (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 1})) << "eleven cards, each handed over once";
  EXPECT_EQ(reveal->list_CardsCopy.size(), 11u);
  int shown = 0;
  for (const auto& slot : reveal->moreCards) shown += slot->childCount();
  EXPECT_EQ(shown, 10) << "one card per summary slot";
  EXPECT_TRUE(reveal->btn_moreOverBack->gameObject()->activeSelf());
}

TEST_F(GaChaTest, TheBuyButtonsComeBackAfterATenDraw) {
  for (int k = 0; k < 12; ++k) s->haveChList.push_back(k);  // no new-hero box to wait for
  ASSERT_TRUE(choice->movePannel);
  Hold(51, 10);
  net->Answer("GaChaRole", Roles({0, 1, 2, 3, 4, 7, 8, 9, 10, 11}));
  choice->BuyGacha(2);
  EXPECT_FALSE(choice->movePannel->activeSelf()) << "hidden while the draw runs";
  Frames(2);
  Seconds(0.3f);
  reveal->BtnMarkSkip();
  Seconds(2);
  ASSERT_TRUE(reveal->btn_moreOverBack->gameObject()->activeSelf()) << "the summary is done";
  EXPECT_TRUE(choice->movePannel->activeSelf()) << "the next draw can be bought";
}

TEST(GaChaRevealRulesTest, StarGainsAreWholePercentsAndSkillGainsComeAtThreeSixNine) {
  EXPECT_EQ(NormalModeGaChaShowCard::StarGain("1|1.1|1.2", 2), 10);
  EXPECT_EQ(NormalModeGaChaShowCard::StarGain("1|1.105|1.2", 3), 9);
  EXPECT_EQ(NormalModeGaChaShowCard::StarGain("1|1.005", 2), 0) << "below 0.01: hidden";
  EXPECT_EQ(NormalModeGaChaShowCard::StarGain("1|x", 2), 0);
  EXPECT_EQ(NormalModeGaChaShowCard::StarGain("1", 5), 0);
  const int skill[] = {0, 0, 0, 20, 0, 0, 30, 0, 0, 50};
  for (int star = 1; star <= 9; ++star) EXPECT_EQ(NormalModeGaChaShowCard::SkillGain(star), skill[star]) << star;
}

TEST_F(GaChaTest, TheFeaturedPoolIsTheOneEndingSoonestThatHasNotEnded) {
  // Seen from this time one pool ended a day ago, one ends in three days and one in ten. The
  // three-day pool wins although it is listed last, and its hero 9, of quality Q1, lands in
  // neither name.
  s->serverNowTime = "2026-12-29 12:00:00";
  s->hasSpecialHoliday = Json::parse(R"({"GachaUpPool": {"2026-12-28 12:00:00": [1, 2],
      "2027-01-08 12:00:00": [3, 4], "2027-01-01 12:00:00": [5, 9, 6]}})");
  choice->SetUpPoolRoleCard();
  EXPECT_EQ(NormalModeGaChaRole::upPoolRoleA_LG, "L_hero5");
  EXPECT_EQ(NormalModeGaChaRole::upPoolRoleB_LG, "L_hero6");
  s->hasSpecialHoliday = Json::object();
  choice->SetUpPoolRoleCard();
  EXPECT_TRUE(Log().Contains("Unable to find GachaUpPool data."));
}

}  // namespace

namespace {

class GaChaCardTest : public GaChaTest {
 protected:
  engine::Transform* Card() const { return reveal->card_[0].get(); }
  engine::GameObject* Part(engine::Transform* under, const char* name) const {
    engine::Transform* t = UIManager::GetChild(under, name);
    return t ? t->gameObject() : nullptr;
  }
  // The object's own text wins over one in its children. The "?" equals no expected label, so a
  // part without text fails its comparison.
  std::string Label(engine::GameObject* go) const {
    auto* tx = go->GetComponent<engine::TextBase>();
    if (!tx) tx = go->GetComponentInChildren<engine::TextBase>(true);
    return tx ? tx->text() : "?";
  }
  void DrawOne(int key) {
    net->Answer("GaChaRole", Json{{"point", 0}, {"role", {key}}}.dump());
    role->PlayFab_GaChaRole(3, "false");
    Frames(2);
  }
};

TEST_F(GaChaCardTest, ADuplicateThatCompletesAStarShowsItsWholeGainsAndGetsItsMarkLater) {
  s->haveChList = {2};
  // The count climbs until one more chip would change the star, which keeps the test free of the
  // threshold's actual value. The duplicate drawn next then completes the star.
  int chips = 0;
  while (UIManager::GetChStar(chips + 1, 1) == UIManager::GetChStar(chips, 1)) ++chips;  // one chip short of star 2
  s->dic_ChKey_StarChips[2] = chips;
  DrawOne(2);
  engine::GameObject* panel = reveal->starUpPanel_[0].get();
  ASSERT_TRUE(panel && panel->activeSelf());
  EXPECT_EQ(Label(Part(panel->transform(), "hp")), "+10%");
  EXPECT_EQ(Label(Part(panel->transform(), "damageWL")), "+10%") << "cut to whole percents";
  EXPECT_FALSE(Part(panel->transform(), "skill")->activeSelf()) << "no skill gain at star 2";
  EXPECT_EQ(reveal->starUpRoles, std::vector<int>{2});
}

// With the star at nine, the duplicate is turned into something else: 10 soul while the soul level
// is 0, and 2000 gold once it stands at _maxSublimeLevel. In both rounds one part hides as the
// other shows.
TEST_F(GaChaCardTest, ANineStarDuplicateShowsSoulOrWithAFullSoulGold) {
  s->haveChList = {3};
  s->dic_ChKey_Star[3] = 9;
  s->dic_ChKey_StarChips[3] = 999;
  for (bool fullSoul : {false, true}) {
    SCOPED_TRACE(fullSoul);
    s->dic_ChKey_SoulLevel[3] = fullSoul ? s->_maxSublimeLevel : 0;
    DrawOne(3);
    engine::GameObject* gold = Part(Card(), "full");
    engine::GameObject* soul = Part(Card(), "fullShowSoul");
    EXPECT_EQ(gold->activeSelf(), fullSoul);
    EXPECT_EQ(soul->activeSelf(), !fullSoul);
    if (fullSoul) {
      EXPECT_EQ(Label(gold), "2000");
      EXPECT_EQ(Label(Part(Card(), "slider")), "Max");
    } else {
      EXPECT_EQ(Label(soul), "10");
    }
    EXPECT_FALSE(reveal->starUpPanel_[0]->activeSelf()) << "a nine-star duplicate is no star-up";
    role->_heapGacha = role->_heapGachaMore = 0;
  }
}

}  // namespace

namespace {

TEST_F(GaChaCardTest, AfterTheScreenClosesAStarUpHerosUnitGetsTheMarkAndAHiddenOrSummonUnitNone) {
  auto* field = engine::GameObject::Create("battle", nullptr, false);
  auto* gm = field->AddComponent<GameManager>();
  GameManager::gameManager = gm;
  gm->box_tankLevelMark = engine::GameObject::Create<engine::RectTransform>("marks")->transform();
  // Units join the static list in creation order, and the first one that fits gets the mark. For
  // hero 2 the hidden unit is passed over, the next is marked and the last is left alone. Hero 3
  // has a summon and nothing else, so it gets no mark.
  const auto unit = [&](int line, bool hidden, bool summon) {
    auto* t = engine::GameObject::Create("unit", nullptr, false)->AddComponent<TankAI>();
    t->_myLine = line;
    t->b_iAmHideTank = hidden;
    t->iAmSumon = summon;
    GameManager::list_CreatOverTanks.push_back(t);
  };
  unit(2, true, false);
  unit(3, false, true);
  unit(2, false, false);
  unit(2, false, false);
  reveal->starUpRoles = {2, 3};
  choice->BtnOpenSet();
  choice->BtnCloseSet(true);
  Seconds(0.6f);
  std::vector<std::string> marks;
  for (engine::Transform* m : gm->box_tankLevelMark->children()) marks.push_back(m->gameObject()->name());
  EXPECT_EQ(marks, std::vector<std::string>{"starMark_2"}) << "the first shown, non-summon unit of the hero";
  EXPECT_TRUE(reveal->starUpRoles.empty());
  // The list and the battle pointer are static and would carry these units into the next test.
  GameManager::list_CreatOverTanks.clear();
  GameManager::gameManager = nullptr;
}

}  // namespace
