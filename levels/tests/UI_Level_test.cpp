#include <gtest/gtest.h>

#include <string>

#include "data/ItemDataClass.h"
#include "levels/tests/LevelRouteFixture.h"
#include "ui/LG.h"

namespace {

using level_route_testing::LevelRouteTest;
using level_route_testing::Open;

using LevelMapTest = LevelRouteTest;

// Counts open buttons under one chapter. The true argument includes inactive children, so the
// count also holds for a chapter that is not on display.
int OpenCount(const UI_Level& map, int chapter) {
  int n = 0;
  for (auto* b : map.levels[static_cast<std::size_t>(chapter)]->GetComponentsInChildren<UI_LevelBtnSelect>(true))
    n += b->openLevel ? 1 : 0;
  return n;
}

// The star images of a button: 0 the frame, 1 to 3 the stars.
std::string Stars(const UI_LevelBtnSelect& b) {
  // One character per star from index 1 on: - for a hidden image, * for a lit one, o for one shown
  // unlit. A hard button with only its last star visible and lit gives --*.
  std::string out;
  for (std::size_t k = 1; k < b.starIcons.size(); ++k)
    out += !b.starIcons[k]->gameObject()->activeSelf() ? '-' : b.starIcons[k]->sprite.name == "on" ? '*' : 'o';
  return out;
}

TEST_F(LevelMapTest, NothingClearedOpensTheFirstChapterWithItsFirstLevelOnly) {
  BuildMap();
  EXPECT_EQ(map->_chapterID, 0);
  EXPECT_TRUE(Open(map->levels[0].get()));
  EXPECT_FALSE(Open(map->levels[1].get()));
  EXPECT_EQ(OpenCount(*map, 0), 1);
  EXPECT_FALSE(map->btn_previous->gameObject()->activeSelf());
  EXPECT_FALSE(map->btn_next->gameObject()->activeSelf());
  EXPECT_FALSE(map->lastKey);
  EXPECT_FALSE(map->selectLight);
  EXPECT_EQ(map->tx_chapterName->text(), UIManager::ReplaceF1(LG::St("L_zangjief1"), "1"));
}

TEST_F(LevelMapTest, TheChapterOfTheNextLevelOpensAndItsLastClearShowsTheNextButton) {
  struct Case {
    int highest, chapter;
    bool next;
  } cases[] = {{2, 0, false}, {3, 0, false}, {4, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    // Clears pile up in the shared state, so each case starts from an empty set.
    s->dic_levelOpen.clear();
    for (int i = 0; i <= c.highest; ++i) Clear("1|" + std::to_string(i));
    BuildMap();
    EXPECT_EQ(map->_chapterID, c.chapter);
    EXPECT_TRUE(Open(map->levels[static_cast<std::size_t>(c.chapter)].get()));
    if (c.chapter == 0) EXPECT_FALSE(map->btn_next->gameObject()->activeSelf());
    if (c.next) {
      // The argument false turns one page back, here from chapter 1 to chapter 0, whose next
      // button can then be checked.
      map->BtnTurnPage(false);
      EXPECT_EQ(map->_chapterID, 0);
      EXPECT_TRUE(map->btn_next->gameObject()->activeSelf()) << "its last line is cleared";
      EXPECT_FALSE(map->btn_previous->gameObject()->activeSelf());
    }
    // The first five lines show three stars at difficulty 1 whatever was earned.
    EXPECT_EQ(Stars(*Level(0)), "***");
    map->gameObject()->SetActive(false);
    engine::Object::DestroyImmediate(map->gameObject());
  }
}

TEST_F(LevelMapTest, HardShowsOneLitStarTheHardTipAndOpensByTheLineBelow) {
  for (int i = 0; i <= 6; ++i) Clear("1|" + std::to_string(i), 2);
  for (int i = 0; i <= 4; ++i) Clear("2|" + std::to_string(i));
  BuildMap();
  map->btn_diffHard->onClick.Invoke();
  EXPECT_EQ(UI_Level::_selectDifficulty, 2);
  // Changing the difficulty runs as a coroutine; thirty frames let it finish before tips, stars
  // and light are read.
  Frames(30);
  EXPECT_FALSE(map->co_selectDiff.running());
  EXPECT_TRUE(map->tip_diffHard->activeSelf());
  EXPECT_FALSE(map->tip_diffMare->activeSelf());
  EXPECT_EQ(Stars(*Level(4)), "--*");
  EXPECT_TRUE(Level(5)->openLevel);
  EXPECT_FALSE(Level(6)->openLevel) << "2|5 is not cleared";
  EXPECT_EQ(*map->lastKey, "2|4");
  EXPECT_EQ(map->selectLight->transform()->parent(), Level(5)->transform());
  Clear("2|5");
  map->btn_diffNormal->onClick.Invoke();
  Frames(30);
  map->btn_diffHard->onClick.Invoke();
  Frames(30);
  EXPECT_TRUE(Level(6)->openLevel);
  EXPECT_EQ(map->selectLight->transform()->parent(), Level(6)->transform());
}

TEST_F(LevelMapTest, TheLastBattlesNightmareOpensTheMapOnNightmare) {
  s->_difficult = 3;
  BuildMap();
  Frames(30);
  EXPECT_EQ(UI_Level::_selectDifficulty, 3);
  EXPECT_TRUE(map->tip_diffMare->activeSelf());
  EXPECT_FALSE(map->tip_diffHard->activeSelf());
}

// Clears of other modes share the difficulty prefix; they never take the light.
TEST_F(LevelMapTest, TheLightStaysOnTheNextNormalLevelAfterAnIdleLoopClear) {
  for (const char* id : {"1|0", "1|1", "1|2", "1|40001", "1|10000", "1|20003"}) Clear(id);
  BuildMap();
  EXPECT_EQ(*map->lastKey, "1|2");
  ASSERT_TRUE(map->selectLight);
  EXPECT_EQ(map->selectLight->transform()->parent(), Level(3)->transform());
  EXPECT_EQ(map->_chapterID, 0);
}

TEST_F(LevelMapTest, ChallengeButtonsOpenByTheChallengeLineBelowAndTheFirstIsAlwaysOpen) {
  BuildMap();
  auto* parent = level_route_testing::Node("points", nullptr);
  struct Case {
    int line;
    const char* cleared;
    bool open;
  } cases[] = {{0, nullptr, true}, {4, nullptr, false}, {4, "1|10003", true}, {1, "1|10003", false}};
  for (const Case& c : cases) {
    if (c.cleared) Clear(c.cleared);
    UI_LevelBtnSelect* b = Button(parent->transform(), LevelMode::Challenge, 0);
    b->_chllLevelLine = c.line;
    // The line is assigned after the button was made, so AwakeSet is called by hand to work out
    // the state for that line.
    b->AwakeSet();
    EXPECT_EQ(b->openLevel, c.open) << c.line;
  }
}

TEST_F(LevelMapTest, ALockedChallengeButtonShowsItsFirstTwoHourlyItems) {
  // Works on a copy of the rows and installs it as a new table. Entries with three fields count as
  // hourly items and item1 with two does not, so the first slot shows item 5 from item2 and its
  // text takes the middle field, 30.
  auto rows = *s->dataLevelChallengeM->Table->Rows;
  rows[4].item1 = "20|50";
  rows[4].item2 = "5|30|777";
  rows[4].item3 = "6|2|777";
  rows[4].item4 = "7|9|777";
  s->dataLevelChallengeM = level_route_testing::TableOf<LevelDataClassObject>(rows);
  // Eight items cover the ids 5, 6 and 7 used above, since an id is the index of its row.
  std::vector<ItemDataClass> items(8);
  for (int i = 0; i < 8; ++i) items[static_cast<std::size_t>(i)].icon.name = "icon" + std::to_string(i);
  s->dataItemM = level_route_testing::TableOf<ItemDataClassObject>(items);
  BuildMap();
  UI_LevelBtnSelect* b = Button(map->transform(), LevelMode::Challenge, 0);
  b->_chllLevelLine = 4;
  b->AwakeSet();
  ASSERT_FALSE(b->openLevel);
  engine::Transform* box = UIManager::GetChild(b->transform(), "autoItemBox");
  EXPECT_TRUE(box->gameObject()->activeSelf());
  const auto icon = [&](int j) {
    return UIManager::GetChild(box, "im_item" + std::to_string(j))->gameObject()->GetComponent<engine::Image>()->sprite.name;
  };
  EXPECT_EQ(icon(0), "icon5");
  EXPECT_EQ(icon(1), "icon6") << "a third hourly item has no slot";
  EXPECT_EQ(UIManager::GetChild(box, "tx_item0")->gameObject()->GetComponent<engine::Text>()->text(),
            UIManager::ReplaceF1(LG::St("L_timeonexiaos"), "30"));
  Clear("1|10003");
  b->AwakeSet();
  EXPECT_FALSE(box->gameObject()->activeSelf()) << "an open button shows no hourly items";
}

TEST_F(LevelMapTest, APataEntryPastTheTableShowsTheLastRow) {
  BuildMap();
  // Layer 7 lies beyond the table, so the line is held at the last index, 2, and the entry stays
  // open.
  s->_pataNextLayer = 7;
  UI_LevelBtnSelect* b = Button(map->transform(), LevelMode::PaTa, 0);
  b->AwakeSet();
  EXPECT_TRUE(b->openLevel);
  EXPECT_EQ(b->_dataLevelLine, 2);
}

TEST_F(LevelMapTest, ALockedPressOpensNothing) {
  BuildMap();
  Level(3)->DoPointer();
  EXPECT_FALSE(Level(3)->openLevel);
  EXPECT_TRUE(lobby->levelInOtherButtons.empty());
}

}  // namespace
