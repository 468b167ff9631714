/*
 * Checks how LevelData turns the player state held in SaveManager into a level: which table, which
 * row, which identifier and which drops. The tests write the selection into the shared
 * SaveManager, call a static LevelData function and read the result from its return value or from
 * the same SaveManager. Rows carry marker scene numbers, so the scene that comes back tells which
 * table or row was used. Identifiers have the form "difficulty|number". The last two tests cover
 * level names and the cleared mark on a switch button, which work from the same identifiers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tests/EngineFixture.h"
#include "levels/LevelData.h"
#include "levels/UI_XunHuanToLevelBtn.h"
#include "platform/l10n/LocalizationManager.h"
#include "ui/UIManager.h"
#include "state/SaveManager.h"

namespace {

// Builds a fresh table whose rows all share one scene number, so a caller may change single rows
// without touching another table. Row 1 alone has a three-part drop in item2; the other rows hold
// "0" there.
std::shared_ptr<LevelDataClassObject> Levels(int sceneID, int rows = 3) {
  auto h = std::make_shared<LevelDataClassObject>();
  h->Table = std::make_shared<LevelDataClassTable>();
  h->Table->Rows = std::make_shared<std::vector<LevelDataClass>>();
  for (int i = 0; i < rows; ++i) {
    LevelDataClass row;
    row.sceneID = sceneID;
    row._ticketNeed = i;
    row.item1 = "1|500";
    row.item2 = i == 1 ? "47|1|50" : "0";
    row.item3 = "1|20";
    h->Table->Rows->push_back(row);
  }
  return h;
}

class LevelDataTest : public engine::testing::EngineTest {
 protected:
  // Scenes 1 to 4 and 40100 mark the five tables, which lets a test name the chosen table by a
  // single number.
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    s->dataLevelXunHuanM = Levels(1);
    s->dataLevelXunHuan_HardM = Levels(2);
    s->dataLevelXunHuanMode300_MareM = Levels(3);
    s->dataLevelXunHuanMode300M = Levels(4);
    s->dataLevelChallengeM = Levels(40100);
  }
  SaveManager* s = nullptr;
};

// Variant 40300 falls back to its own plain table (scene 4) for difficulties other than 3, while
// 40500 and 0 end at the first table (scene 1) even with difficulty 2 or 3.
TEST_F(LevelDataTest, XunHuanTableByVariantAndDifficultyAndItsLine) {
  struct Case {
    int variant, difficulty, scene;
  };
  // Only difficulties 2 and 3 have tables of their own; an unknown variant plays the first table.
  for (const Case c : {Case{40000, 0, 1}, Case{40000, 1, 1}, Case{40000, 2, 2}, Case{40000, 4, 1}, Case{40300, 3, 3},
                       Case{40300, 4, 4}, Case{40300, 5, 4}, Case{40300, 1, 4}, Case{40500, 2, 1}, Case{0, 3, 1}}) {
    s->_xunhuanTypeMinus = c.variant;
    s->_xunhuanSelectBattleDiff = c.difficulty;
    auto table = LevelData::GetXunHuanDataObject();
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].sceneID, c.scene) << c.variant << " " << c.difficulty;
  }
  s->_xunhuanTypeMinus = 40300;
  s->_getLevelID = "2|40354";
  // The line is the level number less the variant: 40354 - 40300 = 54. Without an argument the
  // current _getLevelID is used.
  EXPECT_EQ(LevelData::XunHuanDataLine(), 54);
  EXPECT_EQ(LevelData::XunHuanDataLine("1|40301"), 1);
}

TEST_F(LevelDataTest, XunHuanSetUpWritesTheLevelAndANegativeLineCountsAsZero) {
  s->_xunhuanTypeMinus = 40000;
  s->_xunhuanSelectBattleDiff = 2;
  s->_xunhuanSelectBattleLine = -1;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelID, "2|40000");
  EXPECT_EQ(s->_difficult, 2);
  EXPECT_EQ(s->levelMode, LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelData.sceneID, 2);
  ASSERT_TRUE(s->getLevelItems);
  // Row 0 gives two entries, "1|500" and "1|20"; its "0" gives none. The whole drop text is the
  // key and the amount is the value.
  EXPECT_EQ(s->getLevelItems->size(), 2u);
  EXPECT_EQ((*s->getLevelItems)["1|500"], 500);
  EXPECT_FALSE(s->b_levelHavePerItem);

  s->_xunhuanSelectBattleLine = 1;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelID, "2|40001");
  // Row 1 holds "47|1|50", whose third part raises the flag that row 0 left down.
  EXPECT_TRUE(s->b_levelHavePerItem) << "a chance drop";
}

// BossFight and Season have fixed keys, and XunHuan and Normal give -1, meaning no key.
TEST_F(LevelDataTest, MapKeyByModeAndModesWithoutSetUpWriteNothing) {
  struct Case {
    LevelMode mode;
    int key;
  };
  s->_getLevelData.sceneID = 40100;
  for (const Case c : {Case{LevelMode::BossFight, 30000}, Case{LevelMode::Challenge, 40100},
                       Case{LevelMode::Season, 50000}, Case{LevelMode::XunHuan, -1}, Case{LevelMode::Normal, -1}}) {
    s->levelMode = c.mode;
    EXPECT_EQ(LevelData::_GetModeMapcubePosition(), c.key) << static_cast<int>(c.mode);
  }
  // An identifier is set beforehand and the log cleared, so that an unchanged identifier and the
  // logged message can both be put down to this one call.
  s->_getLevelID = "1|3";
  Log().Clear();
  LevelData::SetDataToSaveManager(LevelMode::Normal);
  EXPECT_EQ(s->_getLevelID, "1|3");
  EXPECT_TRUE(Log().Contains("没有对该模式的数据处理"));
}

// Layers are grouped by twenties: 19 gives row 0, 20 gives row 1 and 99 gives row 4. Layer 0 is a
// case of its own and takes row 29, the last of thirty.
TEST_F(LevelDataTest, SeasonLayersMapToRowsByBands) {
  auto season = Levels(0, 30);
  // Each row's scene is its own index, so the scene read back is the row number.
  for (int i = 0; i < 30; ++i) (*season->Table->Rows)[static_cast<std::size_t>(i)].sceneID = i;
  s->dataLevelSeasonM = season;
  struct Case {
    int layer, row;
  };
  for (const Case c : {Case{0, 29}, Case{19, 0}, Case{20, 1}, Case{99, 4}, Case{-3, 0}}) {
    s->_seasonNextLayer = c.layer;
    LevelData::SetDataToSaveManager(LevelMode::Season);
    EXPECT_EQ(s->_getLevelData.sceneID, c.row) << c.layer;
    // The identifier keeps the raw layer: -3 reads row 0 but writes "1|49997".
    EXPECT_EQ(s->_getLevelID, "1|" + std::to_string(50000 + c.layer));
  }
  // From layer 100 on the row may vary between calls, so twenty draws are checked against the
  // range 5 to 7 rather than one value.
  for (int i = 0; i < 20; ++i) {
    const int row = LevelData::GetLevelData(100, LevelMode::Season).sceneID;
    EXPECT_TRUE(row >= 5 && row <= 7) << row;
  }
  Log().Clear();
  EXPECT_EQ(LevelData::GetLevelData(3, LevelMode::PaTa).sceneID, 0);
  EXPECT_TRUE(Log().Contains("没有对该模式的数据处理"));
}

// The current level "2|40012" points to XunHuan row 12, whose scene is 7; Season row 7 then
// supplies scene 107. The identifier comes from the highest cleared number: 40120 becomes 55120.
TEST_F(LevelDataTest, SeasonFromXunHuanTakesTheHighestClearedLayerAndTheXunHuanRowsScene) {
  auto season = Levels(0, 30);
  for (int i = 0; i < 30; ++i) (*season->Table->Rows)[static_cast<std::size_t>(i)].sceneID = 100 + i;
  s->dataLevelSeasonM = season;
  auto xh = Levels(0, 20);
  (*xh->Table->Rows)[12].sceneID = 7;
  s->dataLevelXunHuan_HardM = xh;
  s->_xunhuanTypeMinus = 40000;
  s->_xunhuanSelectBattleDiff = 2;
  s->_getLevelID = "2|40012";
  s->dic_levelOpen["1|40030"] = 3;
  s->dic_levelOpen["1|40120"] = 3;
  auto* field = engine::GameObject::Create("Field")->AddComponent<LevelData>();
  // Marks the Season as entered from XunHuan. The set-up uses the flag up, so a later Season
  // set-up would take the normal path.
  field->b_frmXunHuanSeason = true;
  LevelData::SetDataToSaveManager(LevelMode::Season);
  EXPECT_EQ(s->_getLevelID, "2|55120");
  EXPECT_EQ(s->_getLevelData.sceneID, 107) << "Season row 7, the XunHuan row's scene";
  EXPECT_FALSE(field->b_frmXunHuanSeason);
}

// Scene 31 stands in row 0 of this table alone, so reading it back proves both the table and the
// row chosen for line -1.
TEST_F(LevelDataTest, XunHuanNegativeLineOnTheModeANightmareTable) {
  auto mare = Levels(0, 3);
  (*mare->Table->Rows)[0].sceneID = 31;
  s->dataLevelXunHuanModeA_MareM = mare;
  s->_xunhuanTypeMinus = 40100;
  s->_xunhuanSelectBattleDiff = 3;
  s->_xunhuanSelectBattleLine = -1;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelID, "3|40100");
  EXPECT_EQ(s->_getLevelData.sceneID, 31);
}

TEST_F(LevelDataTest, NextVariantIdentifier) {
  struct Case {
    int variant;
    const char* current;
    const char* next;
  };
  for (const Case c : {Case{40300, "3|40359", "4|40000"}, Case{40200, "1|40210", "1|40300"}}) {
    s->_xunhuanTypeMinus = c.variant;
    s->_getLevelID = c.current;
    // Takes the difficulty from the first character, which works for one-digit difficulties.
    s->_difficult = c.current[0] - '0';
    EXPECT_EQ(LevelData::NextTypeLevelID(), c.next) << c.variant;
  }
}

// Equal drop texts share one entry, here 100 + 100 = 200. The call also writes b_levelHavePerItem
// in SaveManager, so it is more than a plain read.
TEST_F(LevelDataTest, RepeatedDropsAddUpAndAMarkedDropSetsTheFlag) {
  LevelDataClass row;
  row.item1 = "1|100";
  row.item2 = "1|100";
  row.item3 = "3|50|888";
  row.item4 = "9";
  row.item5 = "0";
  Log().Clear();
  const auto items = LevelData::GetLevelItems(row);
  // Five drop fields leave two entries: the repeated text is merged, and "9" and "0" add nothing.
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(items.at("1|100"), 200);
  EXPECT_EQ(items.at("3|50|888"), 50);
  EXPECT_TRUE(s->b_levelHavePerItem);
  EXPECT_TRUE(Log().Contains("Level表格里该掉落物品的格式填写有误"));
}

TEST_F(LevelDataTest, LevelNamesOfChallengeAndXunHuanIdentifiers) {
  ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
    "languages": [{"name": "English", "code": "en"}],
    "terms": {"L_putong": ["N"], "L_kunnan": ["H"], "L_emeng": ["M"], "L_tiaozhan": ["Ch"],
              "L_zangjie": ["Z"], "L_dif1bolaixi": ["Lv[f1]"]}})json"));
  platform::LocalizationManager::SetCurrentLanguage("English");
  struct Case {
    const char* id;
    const char* name;
  };
  for (const Case c : {
           Case{"1|10000", "<color=#7895FF>Ch1(<color=#BFF1FF>N</color>)</color>"},
           Case{"2|10004", "<color=#7895FF>Ch2(<color=#ECCD90>H</color>)</color>"},
           Case{"1|10008", "<color=#7895FF>Ch3(<color=#FFB9AC>M</color>)</color>"},
           Case{"2|40159", "<color=#84FFA7>Z2-2</color>"},
           Case{"1|40012", "<color=#84FFA7>Z1-1(<color=#BFF1FF>Lv13</color>)</color>"},
           Case{"3|40305", "<color=#84FFA7>Z3-4(<color=#BFF1FF>Lv6</color>)</color>"},
       }) {
    EXPECT_EQ(UIManager::LevelName(c.id).value_or("null"), c.name) << c.id;
  }
  EXPECT_FALSE(UIManager::LevelName("1|50003"));
  EXPECT_FALSE(UIManager::LevelName(""));
}

// The button is created inactive so that its difficulty, type and mark are in place before
// activation first evaluates them.
TEST_F(LevelDataTest, TheSwitchButtonsMarkIsShownOnceItsChapterIsCleared) {
  auto* go = engine::GameObject::Create("btn", nullptr, false);
  auto* btn = go->AddComponent<UI_XunHuanToLevelBtn>();
  btn->_diff = 2;
  btn->_type = 40100;
  btn->mark_Over = engine::GameObject::Create("mark", go->transform());
  // Two near misses: one line short of the end, and the right line under another difficulty. The
  // mark needs "2|40159", which is _diff with _type + 59.
  s->dic_levelOpen["2|40158"] = 3;
  s->dic_levelOpen["1|40159"] = 3;
  go->SetActive(true);
  EXPECT_FALSE(btn->mark_Over->activeSelf());
  s->dic_levelOpen["2|40159"] = 3;
  btn->OverMarkShow();
  EXPECT_TRUE(btn->mark_Over->activeSelf());
  // In Challenge mode the mark goes by Challenge progress; nothing is stored for 10004, so the
  // mark is hidden again.
  btn->mode = LevelMode::Challenge;
  btn->_type = 10004;
  btn->OverMarkShow();
  EXPECT_FALSE(btn->mark_Over->activeSelf());
}

}  // namespace
