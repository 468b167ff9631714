/*
 * Builds the boss fight, challenge and season panels by hand and checks how their counts, locks
 * and chosen layer follow from the player's records. The builders run at least one frame after
 * wiring, and a panel reads its record from the shared player data while it sets itself up, so a
 * test has to write the record and the opened levels before it builds the panel. Later tests
 * follow a season choice through the pop-up and the line-up screen into battle, and a victory back
 * to the play it uses up. The last one covers the points on the challenge map.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "levels/UI_LevelPop.h"
#include "levels/LevelData.h"
#include "levels/UI_LevelChallPoint.h"
#include "levels/UI_LevelMode_BossFight.h"
#include "levels/UI_LevelMode_Challenge.h"
#include "levels/UI_LevelMode_Season.h"
#include "levels/tests/LevelRouteFixture.h"
#include "lobby/UI_NewGameMask.h"
#include "ui/LG.h"
#include "state/TeamDataManager.h"

namespace {

using level_route_testing::LevelRouteTest;
using level_route_testing::Node;
using platform::backend::Json;

// Each builder call makes a new panel on a new node, so a loop can run one case after another; the
// player data stays the same object and must be set again for each case.
class LevelModeTest : public LevelRouteTest {
 protected:
  engine::Text* TextUnder(engine::Transform* parent, const std::string& name) {
    return Node(name, parent)->AddComponent<engine::Text>();
  }
  engine::Button* ButtonUnder(engine::Transform* parent, const std::string& name) {
    auto* go = Node(name, parent);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }
  bool Locked(const engine::Ref<engine::Button>& b) const { return !b->interactable(); }

  UI_LevelMode_BossFight* Boss() {
    // The node is active from the start and its widgets are wired after the component is added.
    // That works because the count and the lock are filled in during the frame run at the end.
    auto* go = Node("boss", nullptr);
    auto* p = go->AddComponent<UI_LevelMode_BossFight>();
    p->tx_remainCount = TextUnder(go->transform(), "count");
    p->btn_goBattle = ButtonUnder(go->transform(), "go");
    Frames(1);
    return p;
  }
  // Nine buttons; buttons 3 and 6 carry the feature masks of types 1 and 2.
  UI_LevelMode_Challenge* Challenge() {
    // Created inactive so that nothing in the panel starts before its texts, buttons and masks are
    // in place; SetActive below sets it going.
    auto* go = Node("chall", nullptr, false);
    auto* p = go->AddComponent<UI_LevelMode_Challenge>();
    for (int t = 0; t < 3; ++t) p->tx_remainCounts[static_cast<std::size_t>(t)] = TextUnder(go->transform(), "t" + std::to_string(t));
    p->tx_remainCount_input = TextUnder(go->transform(), "total");
    // Three buttons in a row belong to each type: 0 to 2 to type 0, 3 to 5 to type 1 and 6 to 8 to
    // type 2.
    for (int i = 0; i < 9; ++i) p->btns.emplace_back(ButtonUnder(go->transform(), "b" + std::to_string(i)));
    for (int b : {3, 6})
      Node("mask", p->btns[static_cast<std::size_t>(b)]->transform(), false)->AddComponent<UI_NewGameMask>()->levelID = "1|" + std::to_string(b);
    go->SetActive(true);
    Frames(1);
    return p;
  }
  UI_LevelMode_Season* Season() {
    auto* go = Node("season", nullptr);
    auto* p = go->AddComponent<UI_LevelMode_Season>();
    p->tx_selectLayer = TextUnder(go->transform(), "layer");
    // The count sits in a box of its own because the panel hides the text's parent when no plays
    // are left; without the box that would hide the whole panel.
    p->tx_remainCount = TextUnder(Node("box", go->transform())->transform(), "count");
    p->redPoint_Out = Node("red", go->transform());
    p->im_btnLeft = Node("left", go->transform())->AddComponent<engine::Image>();
    p->im_btnRight = Node("right", go->transform())->AddComponent<engine::Image>();
    Frames(1);
    return p;
  }
  // Grey is told by a material being set, so a test has to give the hub a grey material first, or
  // a grey arrow would look like a normal one.
  bool Grey(const engine::Ref<engine::Image>& image) const { return image->material != nullptr; }
};

TEST_F(LevelModeTest, BossFightCountsFromItsRecord) {
  hub->imageGrayMaterial = std::make_shared<engine::Material>();
  // With no record, or one without remainCount, the full 3 plays are shown. A negative count shows
  // as 0 and locks the button, and a count stored as text is read as a number.
  struct Case {
    Json record;
    int shown;
    bool locked;
  } cases[] = {{Json(), 3, false}, {Json{{"dayCount", 1}}, 3, false}, {Json{{"remainCount", -2}}, 0, true},
               {Json{{"remainCount", "2"}}, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    s->hasBossFightData = c.record;
    UI_LevelMode_BossFight* p = Boss();
    EXPECT_EQ(p->tx_remainCount->text(), std::to_string(c.shown));
    EXPECT_EQ(Locked(p->btn_goBattle), c.locked);
  }
  // The record is still the last case's, a remainCount of "2" and no dayCount. One play less
  // leaves the number 1, and the missing day count starts from 0.
  UI_LevelMode_BossFight* p = Boss();
  p->DayCountAdd();
  p->MinusLocalCount();
  EXPECT_EQ(s->hasBossFightData["remainCount"], 1);
  EXPECT_EQ(s->hasBossFightData["dayCount"], "1") << "the day count is kept as text";
}

TEST_F(LevelModeTest, ChallengeTypesCountAndLockTheirButtons) {
  // The shown column joins the three counts and their total, so 3104 means 3, 1 and 0 with a total
  // of 4. An open type at 0 locks its own three buttons and a closed type leaves its buttons
  // alone, but a total of 0 locks all nine.
  struct Case {
    const char* name;
    Json record;
    bool typesOpen;
    const char* shown;  // types 0, 1, 2 and the total
    const char* usable;  // buttons 0 to 8
  } cases[] = {
      {"no record", Json(), false, "0000", "---------"},
      {"0, 2, 0", Json{{"remainCountType_0", 0}, {"remainCountType_1", 2}, {"remainCountType_2", 0}}, true, "0202",
       "---+++---"},
      {"type 2 without its key", Json{{"remainCountType_0", 3}, {"remainCountType_1", 1}}, true, "3104", "++++++---"},
      {"closed types keep their buttons", Json{{"remainCountType_0", 2}}, false, "2002", "+++++++++"},
      {"a negative count shows 0", Json{{"remainCountType_0", -1}}, false, "0000", "---------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels opened by an earlier case would keep types 1 and 2 open, so the list is emptied each
    // time.
    s->dic_levelOpen.clear();
    if (c.typesOpen) Clear("1|3"), Clear("1|6");
    s->hasChallData = c.record;
    UI_LevelMode_Challenge* p = Challenge();
    // Enough frames to pass the one-second delay before the panel sets itself up; checked earlier,
    // the texts and locks would not be ready.
    Frames(70);
    ASSERT_TRUE(p->b_awakeSetOver) << "set up a second after it became active";
    std::string shown, usable;
    for (int t = 0; t < 3; ++t) shown += p->tx_remainCounts[static_cast<std::size_t>(t)]->text();
    shown += p->tx_remainCount_input->text();
    for (const auto& b : p->btns) usable += Locked(b) ? '-' : '+';
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(usable, c.usable);
  }
}

TEST_F(LevelModeTest, AChallengeWinLowersItsTypeAndATypeOpenedLaterStartsFromItsRecord) {
  s->hasChallData = Json{{"remainCountType_0", 1}, {"remainCountType_1", 2}};
  UI_LevelMode_Challenge* p = Challenge();
  Frames(70);
  // The count goes from 1 to 0 and then once more. The record and the text stop at 0, while the
  // panel's own map goes on to -1.
  p->MinusLocalCount(0);
  p->MinusLocalCount(0);
  EXPECT_EQ(s->hasChallData["remainCountType_0"], 0);
  EXPECT_EQ(*p->type_remainCount.Find(0), -1) << "the map entry may go below 0";
  EXPECT_EQ(p->tx_remainCounts[0]->text(), "0");
  ASSERT_FALSE(p->type_remainCount.contains(1));
  // Type 1 was closed during set-up and so has no entry in the map. Its count is taken from the
  // record at this moment, 2, and lowered to 1; starting from a missing entry as 0 would lose the
  // remaining play.
  p->MinusLocalCount(1);
  EXPECT_EQ(s->hasChallData["remainCountType_1"], 1);
  EXPECT_EQ(p->tx_remainCounts[1]->text(), "1");
}

TEST_F(LevelModeTest, SeasonLayerRangeChoiceAndPaging) {
  hub->imageGrayMaterial = std::make_shared<engine::Material>();
  // The range starts three layers below the next one but not under 0, so 10 gives 7 and 2 gives 0.
  // A remembered layer right behind the next one moves up to it, 9 to 10, while 7 is kept. The
  // arrows show only in the rows with a next layer of 10.
  struct Case {
    int next, remembered, choice, min;
    bool pages, leftGrey, rightGrey;
  } cases[] = {{2, 0, 2, 0, false, false, true}, {2, 1, 2, 0, false, false, true}, {2, 2, 2, 0, false, false, true},
               {10, 7, 7, 7, true, true, false},  {10, 9, 10, 7, true, false, true}, {0, 0, 0, 0, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.next) + " " + std::to_string(c.remembered));
    s->dic_levelOpen.clear();
    // Clearing layers 0 up to next - 1 is what makes next the player's first uncleared layer.
    for (int i = 0; i < c.next; ++i) Clear("1|" + std::to_string(50000 + i));
    s->_seasonNextLayer = c.remembered;
    UI_LevelMode_Season* p = Season();
    EXPECT_EQ(p->_selectLayer, c.choice);
    EXPECT_EQ(s->_seasonNextLayer, c.choice) << "the next Season battle plays the choice";
    EXPECT_EQ(p->_minLayer, c.min);
    EXPECT_EQ(p->im_btnLeft->gameObject()->activeSelf(), c.pages);
    EXPECT_EQ(Grey(p->im_btnLeft), c.leftGrey);
    EXPECT_EQ(Grey(p->im_btnRight), c.rightGrey);
  }
  for (int i = 0; i < 10; ++i) Clear("1|" + std::to_string(50000 + i));
  s->_seasonNextLayer = 10;
  UI_LevelMode_Season* p = Season();
  // Two steps down from 10 reach 8, which lies inside the range of 7 to 10, so neither arrow is
  // grey.
  p->BtnPageTo_Left();
  p->BtnPageTo_Left();
  EXPECT_EQ(p->_selectLayer, 8);
  EXPECT_FALSE(Grey(p->im_btnLeft));
  EXPECT_FALSE(Grey(p->im_btnRight));
  // Just the first of these five presses moves, from 8 to 7; the rest are stopped at the lower end
  // of the range.
  for (int i = 0; i < 5; ++i) p->BtnPageTo_Left();
  EXPECT_EQ(p->_selectLayer, 7);
  // Layers count from 0 inside the code and from 1 on screen, so layer 7 reads 8.
  EXPECT_EQ(p->tx_selectLayer->text(), UIManager::ReplaceF1(LG::St("L_lv_layer"), "8"));
}

TEST_F(LevelModeTest, ANewPlayersSeasonTeamIsTheHeroesEveryAccountStartsWith) {
  auto* teams = engine::GameObject::Create("teams")->AddComponent<TeamDataManager>();
  // An empty line-up stands for a player who has not chosen a season team yet.
  teams->dic_TeamDataOtherMode["season"] = {};
  Season();
  Frames(2);
  EXPECT_TRUE(teams->dic_TeamDataOtherMode.Find("season")->empty()) << "the stored line-up is not loaded yet";
  // The panel holds the default team back until this flag is set, then fills it in on the next
  // frame. Doing so earlier could put the default in place of a line-up that is still loading.
  TeamDataManager::b_serverGetTeamDataOver = true;
  Frames(1);
  EXPECT_EQ(*teams->dic_TeamDataOtherMode.Find("season"), (std::vector<int>{16, 26, 0}));
  teams->dic_TeamDataOtherMode["season"] = {2};
  Season();
  EXPECT_EQ(*teams->dic_TeamDataOtherMode.Find("season"), (std::vector<int>{2})) << "a chosen team stays";
}

// The Season pop-up's battle button switches the battle field in place, after the
// line-up screen, to the layer the Season panel chose.
TEST_F(LevelModeTest, TheSeasonPopUpsBattleStartsOnTheFieldWithTheDefaultTeam) {
  auto* teams = engine::GameObject::Create("teams")->AddComponent<TeamDataManager>();
  // Thirty blank rows are enough, since the test looks at which layer is picked and not at what it
  // holds.
  s->dataLevelSeasonM = level_route_testing::TableOf<LevelDataClassObject>(std::vector<LevelDataClass>(30));
  engine::GameObject::Create("LevelData")->AddComponent<LevelData>();
  engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
  // Set before the panel is built, so the default team is ready when the line-up screen opens.
  TeamDataManager::b_serverGetTeamDataOver = true;
  Season();
  Frames(1);
  ASSERT_EQ(*teams->dic_TeamDataOtherMode.Find("season"), (std::vector<int>{16, 26, 0}));
  auto* go = Node("lv_seasonPannel", nullptr);
  auto* pop = go->AddComponent<UI_LevelPop>();
  // The mode and the button are set before the frame below, in which the pop-up connects the
  // button's click.
  pop->settingMode = LevelMode::Season;
  pop->btn_goBattle = Node("btn_goBattle", go->transform());
  pop->btn_goBattle->AddComponent<engine::Button>();
  Frames(1);
  pop->SetPopPannel(LevelDataClass{}, 0, 1, LevelMode::Season);
  pop->btn_goBattle->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(LevelData::TeamSettingIsDoing) << "the line-up screen comes first";
  EXPECT_EQ(LevelData::settingTeamName, "season");
  // The press alone only opens the line-up screen; confirming it is what changes the mode and
  // picks the level.
  LevelData::BtnConfirmTeamSetting();
  EXPECT_EQ(s->levelMode, LevelMode::Season);
  EXPECT_EQ(s->_getLevelID, "1|50000") << "a new player's first layer takes three heroes";
}

TEST_F(LevelModeTest, OnlyATrueAnswerSpendsASeasonPlayAndEveryAnswerRefreshesTheRange) {
  s->hasSeasonData = Json{{"remainCount", 1}};
  UI_LevelMode_Season* p = Season();
  EXPECT_TRUE(p->redPoint_Out->activeSelf());
  // The first two answers leave the single play alone, the first true takes it from 1 to 0, and
  // the second true must not take it below 0.
  for (const Json& answer : {Json("0"), Json(false), Json(true), Json(true)}) {
    net->Answer("MinusModeCount", answer);
    p->MinusCount();
    Frames(3);
  }
  EXPECT_EQ(net->Of("MinusModeCount").size(), 4u);
  EXPECT_EQ(p->_remainCount, 0);
  EXPECT_EQ(s->hasSeasonData["remainCount"], 0);
  EXPECT_FALSE(p->redPoint_Out->activeSelf());
  // With no plays left the box around the count goes away as well as the red point.
  EXPECT_FALSE(p->tx_remainCount->transform()->parent()->gameObject()->activeSelf());
}

// A Season layer reached from the idle loop spends no Season play.
TEST_F(LevelModeTest, ASeasonVictorySpendsAPlayUnlessItCameFromTheLoop) {
  auto* data = engine::GameObject::Create("LevelData")->AddComponent<LevelData>();
  // The victory reaches the panel through LevelData, so without this link there would be nothing
  // to spend a play on.
  data->pannel_season = Season();
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // Both cases are won in Season mode and differ in the level id: the one starting with 2 comes
  // from the idle loop, the one starting with 1 from the panel. The sent column is the running
  // total of requests, not the number for one case.
  struct Case {
    const char* id;
    std::size_t sent;
  } cases[] = {{"2|55005", 0}, {"1|50002", 1}};
  for (const Case& c : cases) {
    s->levelMode = LevelMode::Season;
    s->_getLevelID = c.id;
    // A static value that outlasts the first victory, so it is set back before each one.
    GameManager::_victoryID = 0;
    gm->VictorySet();
    Frames(10);
    EXPECT_EQ(net->Of("MinusModeCount").size(), c.sent) << c.id;
  }
}

TEST_F(LevelModeTest, AChallengePointOpensOnlyInItsWeekAndSetsItsButtonsLines) {
  BuildMap();
  // A point is open only when its week equals the stored one. A missing week counts as 0, so an
  // empty record locks a point of week 3 and opens one of week 0.
  struct Case {
    Json week;
    int myWeek;
    bool locked;
  } cases[] = {{Json{{"challengeWeek", 3}}, 3, false}, {Json{{"challengeWeek", 2}}, 3, true},
               {Json::object(), 3, true}, {Json::object(), 0, false}};
  for (const Case& c : cases) {
    s->weekPlayModeData = c.week;
    // Inactive until its lines, week and children are set, because the point works out its lock
    // and its buttons when it starts.
    auto* go = Node("point", map->transform(), false);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* point = go->AddComponent<UI_LevelChallPoint>();
    point->_startLevelLine = 3;
    point->_lastLevelLine = 5;
    point->_myOpenWeekID = c.myWeek;
    point->lockBox = Node("lockBox", go->transform());
    point->myLevels = Node("myLevels", go->transform());
    for (int i = 0; i < 3; ++i) Button(point->myLevels->transform(), LevelMode::Challenge, 0);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(point->b_lock, c.locked);
    EXPECT_EQ(point->lockBox->activeSelf(), c.locked);
    go->GetComponent<engine::Button>()->onClick.Invoke();
    if (c.locked) continue;
    EXPECT_EQ(map->selecChllPoint.get(), point);
    ASSERT_EQ(point->lv_btns.size(), 3u);
    EXPECT_EQ(point->lv_btns[0]->_chllLevelLine, 3);
    EXPECT_EQ(point->lv_btns[0]->_chllPreviousLevel, -1);
    EXPECT_EQ(point->lv_btns[2]->_chllLevelLine, 5);
    EXPECT_EQ(point->lv_btns[2]->_chllPreviousLevel, 4);
  }
}

}  // namespace
