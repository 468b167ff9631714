#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tests/EngineFixture.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

namespace {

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
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    s->dataLevelXunHuanM = Levels(1);
    s->dataLevelXunHuan_HardM = Levels(2);
    s->dataLevelXunHuanMode300_MareM = Levels(3);
    s->dataLevelChallengeM = Levels(40100);
  }
  SaveManager* s = nullptr;
};

TEST_F(LevelDataTest, XunHuanTableByVariantAndDifficultyAndItsLine) {
  struct Case {
    int variant, difficulty, scene;
  };
  for (const Case c : {Case{40000, 1, 1}, Case{40000, 2, 2}, Case{40300, 3, 3}, Case{40300, 5, 3}}) {
    s->_xunhuanTypeMinus = c.variant;
    s->_xunhuanSelectBattleDiff = c.difficulty;
    auto table = LevelData::GetXunHuanDataObject();
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].sceneID, c.scene) << c.variant << " " << c.difficulty;
  }
  s->_xunhuanTypeMinus = 40300;
  s->_getLevelID = "2|40354";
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
  EXPECT_EQ(s->getLevelItems->size(), 2u);
  EXPECT_EQ((*s->getLevelItems)["1|500"], 500);
  EXPECT_FALSE(s->b_levelHavePerItem);

  s->_xunhuanSelectBattleLine = 1;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  EXPECT_EQ(s->_getLevelID, "2|40001");
  EXPECT_TRUE(s->b_levelHavePerItem) << "a chance drop";
}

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
  s->_getLevelID = "1|3";
  Log().Clear();
  LevelData::SetDataToSaveManager(LevelMode::Normal);
  EXPECT_EQ(s->_getLevelID, "1|3");
  EXPECT_TRUE(Log().Contains("没有对该模式的数据处理"));
}

}  // namespace
