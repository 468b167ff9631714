/*
 * Drives the lobby's dialogue box and the guide that picks its dialogue, from level progress to
 * the text on screen. A case fills the save state, pairs level keys with dialogue tables by
 * position, and starts the guide or hands a table straight to the box; stepped frames then let the
 * delayed start run. The box reports guide steps through a static callback, which the fixture
 * records, and the marks of played keys go through the save store. Expectations read the text, the
 * recorded steps, the marks and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "battle/flow/EnemyOpen.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_Dialogue.h"
#include "lobby/UI_DialogueGuide.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// One dialogue row in short form. Up to three texts reach the table and further ones are dropped;
// wave 0 and time 0 describe a row that opens without waiting.
struct Row {
  int wave = 0;
  float time = 0;
  std::vector<std::string> texts;
  int guide = 0;
};

// Builds the nested holder, table and row list that the box reads. Missing texts are filled
// differently: des2 gets "0", des1 and des3 get "". The box takes both as no text, so {"one"}
// becomes "one", "0", "" and a single BtnNext closes the row.
std::shared_ptr<DialogueDataClassObject> Table(const std::vector<Row>& rows) {
  auto h = std::make_shared<DialogueDataClassObject>();
  h->Table = std::make_shared<DialogueDataClassTable>();
  h->Table->Rows = std::make_shared<std::vector<DialogueDataClass>>();
  for (const Row& r : rows) {
    DialogueDataClass d;
    d._wave = r.wave;
    d._triggerWvTime = r.time;
    d.des1 = r.texts.size() > 0 ? r.texts[0] : "";
    d.des2 = r.texts.size() > 1 ? r.texts[1] : "0";
    d.des3 = r.texts.size() > 2 ? r.texts[2] : "";
    d._guideShowID = r.guide;
    h->Table->Rows->push_back(d);
  }
  return h;
}

class DialogueTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    auto* go = engine::GameObject::Create("ui_Dialogue");
    box = go->AddComponent<UI_Dialogue>();
    box->inLobbyCanOpen = true;
    box->des = engine::GameObject::Create("des", go->transform())->AddComponent<engine::Text>();
    lobby->ui_Dialogue = box;
    // The callback is static and captures this fixture, so it records guide steps in the order
    // they are raised, and TearDown has to take it back.
    LobbyGuidePoint::Action_ShowGuide = [this](int id) { steps.push_back(id); };
    // One frame lets the new components start before a case touches them.
    Frames(1);
  }
  void TearDown() override {
    // Cleared while the fixture still exists; a callback left behind would point at a destroyed
    // test object.
    LobbyGuidePoint::Action_ShowGuide = nullptr;
    EngineTest::TearDown();
  }
  // Replaces the whole progress state, so nothing carries over from an earlier call. With the
  // defaults there is no last played level and no loss.
  void Cleared(std::vector<std::string> levels, std::string last = "", bool lost = false) {
    s->dic_levelOpen.clear();
    for (auto& l : levels) s->dic_levelOpen[l] = 1;
    s->_lastGetLevelID = std::move(last);
    s->b_lastLevelIsFail = lost;
  }
  // The lobby's guide, started, its own delayed start taken back so the test calls it.
  UI_DialogueGuide* Guide() {
    auto* guide = box->gameObject()->AddComponent<UI_DialogueGuide>();
    Frames(1);
    guide->CancelInvoke();
    return guide;
  }
  std::string Shown() const { return box->des->text(); }

  SaveManager* s = nullptr;
  LobbyManager* lobby = nullptr;
  UI_Dialogue* box = nullptr;
  std::vector<int> steps;
};

// Runs the key forms through KeyMatches. "1|3>" compares just the number after the bar with the
// last played level, which is why "2|3" matches too. "1|5&1|4" needs 1|4 to be the level just won
// while 1|5 is not cleared, and "1|5&!1|4" needs 1|4 not to be cleared. A plain "1|5" matches as
// long as 1|5 is not cleared.
TEST_F(DialogueTest, TheTriggerKeyMatcher) {
  struct Case {
    const char* key;
    std::vector<std::string> cleared;
    const char* last;
    bool lost;
    bool marked;
    bool matches;
  } cases[] = {
      {"1|3>", {"1|0"}, "1|3", true, true, true},       // level number of the last played, any outcome
      {"1|3>", {"1|0"}, "2|3", false, false, true},
      {"1|3>", {"1|0"}, "1|4", false, false, false},
      {"1|>", {"1|0"}, "1|3", false, false, false},     // no number: never, logged
      {"1|5&1|4", {"1|4"}, "1|4", false, false, true},  // condition level just won, level key not cleared
      {"1|5&1|4", {"1|4"}, "1|4", true, false, false},  // lost
      {"1|5&1|4", {"1|4", "1|5"}, "1|4", false, false, false},
      {"1|5&1|4", {"1|4"}, "1|4", false, true, false},  // played before
      {"1|5&!1|4", {"1|0"}, "1|0", false, false, true},
      {"1|5&!1|4", {"1|4"}, "1|0", false, false, false},
      {"1|5", {"1|0"}, "", false, false, true},
      {"new", {}, "", false, false, false},  // "new" is the guide's own case
      {"abc", {"1|0"}, "", false, false, false},
  };
  for (const Case& c : cases) {
    Cleared(c.cleared, c.last, c.lost);
    // Marks live in the store, so it is emptied per case; otherwise the mark saved for "1|5&1|4"
    // would also block a later case with the same key.
    platform::SaveStore::DeleteAll();
    if (c.marked) UI_DialogueGuide::SaveGuideOverMark(c.key);
    EXPECT_EQ(UI_DialogueGuide::KeyMatches(c.key), c.matches) << c.key << " last " << c.last;
  }
  // The message comes from the "1|>" case, whose key has nothing between the bar and the arrow.
  EXPECT_TRUE(Log().Contains("has no level number"));
}

// Shows that key i plays table i, that the search ends at the first match, and that a played key
// is not played again.
TEST_F(DialogueTest, TheGuidePlaysTheFirstMatchOnceAndNeedsTwoTables) {
  UI_DialogueGuide* guide = Guide();
  // A single table is refused before any key is looked at, although "1|5" would match here.
  guide->dialogueDataObjs = {Table({{0, 0, {"one"}}})};
  guide->levelIDs = {"1|5", "1|6"};
  Cleared({"1|0"});
  guide->StartGuideDialogue();
  EXPECT_TRUE(Log().Contains("剧情挂载数量不足2个，请挂上相应数量"));
  EXPECT_FALSE(box->dialoging);

  guide->dialogueDataObjs.push_back(Table({{0, 0, {"two"}}}));
  guide->levelIDs = {"1|9&1|8", "1|5", "1|6"};  // the first does not match; only the second plays
  guide->StartGuideDialogue();
  // The dialogue opens some frames after the start call, so the text is read after a generous
  // wait.
  Frames(15);
  EXPECT_EQ(Shown(), "two");
  // The mark is written for the key that played. "1|6" matches as well, but it stands later in the
  // list and stays unmarked for a later start.
  EXPECT_TRUE(UI_DialogueGuide::LoadGuideOverMark("1|5"));
  EXPECT_FALSE(UI_DialogueGuide::LoadGuideOverMark("1|6"));
  // The row has one text, so one press ends the dialogue, and the next frames let the routine
  // finish.
  box->BtnNext();
  Frames(2);
  // "1|5" played once already; "2|1" matches but has no table.
  guide->levelIDs = {"1|5", "1|9&1|8", "2|1"};
  guide->StartGuideDialogue();
  EXPECT_TRUE(Log().Contains("Continue"));
  // "2|1" is at index 2 and there are two tables, so nothing plays and no mark is spent on it.
  EXPECT_FALSE(UI_DialogueGuide::LoadGuideOverMark("2|1"));
  EXPECT_FALSE(box->dialoging);
}

// Keys and tables are paired by index, so a missing table must leave a hole. Closing the gap would
// make a key play its neighbour's dialogue.
TEST_F(DialogueTest, ATableThatFailedToLoadKeepsItsPlaceAndItsKeyPlaysNothing) {
  auto* guide = box->gameObject()->AddComponent<UI_DialogueGuide>();
  guide->dialogueDataNames = {"first", "second", "third"};  // no bundle holds them
  Frames(1);
  guide->CancelInvoke();
  EXPECT_EQ(guide->dialogueDataObjs.size(), 3u) << "each name keeps its place";
  EXPECT_TRUE(Log().Contains("its place stays empty"));
  // The real tables are put in by hand, with the hole at index 1, the place of "1|5" in the key
  // list below.
  guide->dialogueDataObjs = {Table({{0, 0, {"one"}}}), nullptr, Table({{0, 0, {"three"}}})};
  guide->levelIDs = {"1|9&1|8", "1|5", "1|6"};
  Cleared({"1|0"});
  guide->StartGuideDialogue();
  Frames(15);
  // "1|5" matches first and its place is empty. The start ends there instead of going on to "1|6",
  // which matches too.
  EXPECT_FALSE(box->dialoging) << "the key of the empty place plays no other table";
  EXPECT_TRUE(Log().Contains("has no loaded table"));
  // Now index 1 holds a key that does not match, so the search passes the hole and reaches "1|6"
  // with the third table.
  guide->levelIDs = {"1|9&1|8", "1|9&1|7", "1|6"};
  guide->StartGuideDialogue();
  Frames(15);
  EXPECT_EQ(Shown(), "three");
}

// With no level cleared, the "new" key plays. The start removes the guide marks but leaves other
// stored keys, and a row's guide step is raised when the row opens, not when it has been read.
TEST_F(DialogueTest, ANewPlayerWipesTheMarksAndGetsEachStepAsItsRowOpens) {
  UI_DialogueGuide::SaveGuideOverMark("1|5");
  platform::SaveStore::Save("keep", 1);
  UI_DialogueGuide* guide = Guide();
  // The empty second table is there to reach the required count of two.
  guide->dialogueDataObjs = {Table({{0, 0, {"hi", "there"}, 2}, {0, 0, {}, 3}}), Table({})};
  guide->levelIDs = {"new", "1|5"};
  Cleared({});
  guide->StartGuideDialogue();
  EXPECT_FALSE(UI_DialogueGuide::LoadGuideOverMark("1|5"));
  EXPECT_TRUE(platform::SaveStore::KeyExists("keep"));
  // The "new" key is still unmarked right after the start, unlike an ordinary key, whose mark is
  // already set at that point.
  EXPECT_FALSE(UI_DialogueGuide::LoadGuideOverMark("new"));
  Frames(15);
  EXPECT_EQ(Shown(), "hi");
  // Step 2 has been raised while "hi" is still on screen.
  EXPECT_EQ(steps, std::vector<int>{2});
  EXPECT_TRUE(SaveManager::gamePause);
  box->BtnNext();
  EXPECT_EQ(Shown(), "there");
  box->BtnNext();
  Frames(2);
  // The second row has no texts: it closes at once and still starts its step.
  EXPECT_EQ(steps, (std::vector<int>{2, 3}));
  EXPECT_FALSE(box->dialoging);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_TRUE(box->dialoOver);
  // The counter reads 1 after both rows have run; the battle case reads 0 when just its first row
  // is done.
  EXPECT_EQ(box->dialogueWave(), 1);
}

// In a battle a row needs its wave and then its time. Row {2, 30} stays closed at wave 2 with the
// timer at 0 and opens once the timer reaches 30. A row with wave 999 waits for dia999Active
// instead.
TEST_F(DialogueTest, InABattleARowWaitsForItsWaveThenItsTime) {
  auto* field = engine::GameObject::Create("EnemyOpen", nullptr, false);
  EnemyOpen* enemies = field->AddComponent<EnemyOpen>();
  // The field object is created inactive, so the static instance is set by hand here and cleared
  // again at the end.
  EnemyOpen::me = enemies;
  s->inBattle = true;
  Cleared({"1|0"});
  box->dialogueDataObj = Table({{2, 30, {"wave"}, 4}, {999, 0, {"scene"}}});
  box->StartAction();
  Frames(20);
  EXPECT_FALSE(box->dialoging);
  // The wave is reached but the timer is not, so the row must still be closed two frames later.
  enemies->_waveOver = 2;
  Frames(2);
  EXPECT_FALSE(box->dialoging);
  enemies->_nowtimer = 30;
  Frames(2);
  EXPECT_EQ(Shown(), "wave");
  EXPECT_TRUE(steps.empty());  // not a new player: the step comes once the row is read
  box->BtnNext();
  Frames(2);
  EXPECT_EQ(steps, std::vector<int>{4});
  EXPECT_EQ(box->dialogueWave(), 0);
  // Thirty more frames pass without the 999 row opening, which shows that it waits for its flag
  // and not for time.
  Frames(30);
  EXPECT_FALSE(box->dialoging);
  box->dia999Active = true;
  Frames(2);
  EXPECT_EQ(Shown(), "scene");
  EnemyOpen::me = nullptr;
}

// Covers two things: test group 2 takes its keys from levelIDs_B, and a new start on the box stops
// the routine already running.
TEST_F(DialogueTest, ABTestTwoPlaysSetBAndASecondStartReplacesTheFirst) {
  // Set before the guide is created, because the guide is expected to hold the value once it has
  // started.
  PlayFabManager::_ABTestID = 2;
  UI_DialogueGuide* guide = Guide();
  guide->levelIDs = {"1|5"};
  guide->levelIDs_B = {"1|6", "1|7"};
  guide->dialogueDataObjs = {Table({{0, 0, {"b6"}}, {0, 0, {"b6 again"}}}), Table({{0, 0, {"b7"}}})};
  EXPECT_EQ(guide->_ABTestID, 2);
  Cleared({"1|0"});
  guide->StartGuideDialogue();
  // The mark is set at the start, before any text has shown, so it stays even though this dialogue
  // is replaced below.
  EXPECT_TRUE(UI_DialogueGuide::LoadGuideOverMark("1|6"));
  EXPECT_FALSE(UI_DialogueGuide::LoadGuideOverMark("1|5"));
  // Started with no frame in between, while the guide's own dialogue is still waiting to open.
  box->dialogueDataObj = Table({{0, 0, {"other", "more"}}});
  box->StartAction();
  Frames(15);
  EXPECT_EQ(Shown(), "other");
  // Two presses, one for each text of the replacing row.
  box->BtnNext();
  box->BtnNext();
  Frames(15);
  // The first routine was stopped: its second row never shows.
  EXPECT_FALSE(box->dialoging);
  EXPECT_NE(Shown(), "b6 again");
  EXPECT_TRUE(box->dialoOver);
}

}  // namespace
