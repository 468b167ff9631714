/*
 * Checks how a wave group's strength is scaled for mode, difficulty and variant. Four of the tests
 * set these on the save data, call ModeSetAttUp through one helper and compare the four numbers it
 * returns: the level, the hp share and two further shares. The constants rows hold values derived
 * from their index, so a result shows which rows were read. The last test runs the spawner itself
 * to see the limits of the idle display.
 */
#include <algorithm>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"

namespace battle_flow_testing {
namespace {

// Constants row i holds _count i, rankItem1 10 i, rankItem2 100 i (fixture).
class EnemyOpenScalingTest : public FlowTest {
 protected:
  // The spawner keeps its own season and XunHuan flags beside the save's mode, so they are set to
  // match before the call. The last two shares start from 0, so what comes back in them is what
  // the mode added.
  std::array<float, 4> Scale(LevelMode mode, int difficulty, int variant, float hp = 0, int level = 3) {
    save_->levelMode = mode;
    save_->_difficult = difficulty;
    save_->_xunhuanTypeMinus = variant;
    spawner_->b_isSeasonMode = mode == LevelMode::Season;
    spawner_->b_isXunHuanMode = mode == LevelMode::XunHuan;
    return spawner_->ModeSetAttUp(level, hp, 0, 0);
  }
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{Group("0", 1)}});
    Begin();
  }
};

TEST_F(EnemyOpenScalingTest, DifficultyPicksTheGroupsColumns) {
  WaveChildDataClass g;
  g._level = 1;
  g._levelDiff2 = 2;
  g._levelDiff3 = 3;
  g._hpUp = 0.1f;
  g._hpUpDiff2 = 0.2f;
  g._hpUpDiff3 = 0.3f;
  g._defenUp = 1;
  g._defenUpDiff2 = 2;
  g._defenUpDiff3 = 3;
  // Difficulty 0 reads the same columns as 1, and 4 the same as 3.
  for (auto [d, level, hp] : {std::tuple{0, 1, 0.1f}, {1, 1, 0.1f}, {2, 2, 0.2f}, {3, 3, 0.3f}, {4, 3, 0.3f}}) {
    save_->_difficult = d;
    EXPECT_EQ(EnemyOpen::WaveChildData_Level(g), level) << d;
    EXPECT_FLOAT_EQ(EnemyOpen::WaveChildData_HP(g), hp) << d;
    EXPECT_FLOAT_EQ(EnemyOpen::WaveChildData_Defen(g), static_cast<float>(level)) << d;
  }
}

TEST_F(EnemyOpenScalingTest, OtherModesAddTheRowsOfTheVariantAndDifficulty) {
  struct Case {
    int difficulty, variant, firstRow;  // -1: no rows
  };
  // Three consecutive rows give the hp share and the two others: difficulty 3 with variant 40000
  // reads rows 30, 31 and 32. Difficulty 1 of 40000 and the variant 40050 add nothing.
  for (const Case c : {Case{3, 40000, 30}, Case{3, 40100, 39}, Case{1, 40000, -1}, Case{2, 40000, 27},
                       Case{1, 40300, 51}, Case{2, 40200, 45}, Case{2, 40050, -1}}) {
    SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.variant);
    const auto out = Scale(LevelMode::Normal, c.difficulty, c.variant);
    const float r = c.firstRow < 0 ? 0.0f : static_cast<float>(c.firstRow);
    EXPECT_FLOAT_EQ(out[1], r);
    EXPECT_FLOAT_EQ(out[2], c.firstRow < 0 ? 0.0f : r + 1);
    EXPECT_FLOAT_EQ(out[3], c.firstRow < 0 ? 0.0f : r + 2);
    EXPECT_FLOAT_EQ(out[0], 3.0f) << "the level is the group's";
  }
  EXPECT_FLOAT_EQ(Scale(LevelMode::Challenge, 3, 40000)[1], 0.0f) << "Challenge adds nothing";
}

TEST_F(EnemyOpenScalingTest, SeasonLayersUseTheirBandRowTimesTheLayer) {
  struct Case {
    int layer, row, layers;
  };
  save_->_getLevelID = "1|50020";
  // A band spans 20 layers and counts from 1 again: layer 21 is row 61 times 1, layer 100 is row
  // 64 times 20. With the group's 0.5 the latter gives an hp share of 1280.5.
  for (const Case c : {Case{20, 60, 20}, Case{21, 61, 1}, Case{100, 64, 20}, Case{101, 65, 1}}) {
    SCOPED_TRACE(c.layer);
    save_->_seasonNextLayer = c.layer;
    const auto out = Scale(LevelMode::Season, 1, 40000, 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f + static_cast<float>(c.row * c.layers));
    EXPECT_FLOAT_EQ(out[2], static_cast<float>(10 * c.row * c.layers));
    EXPECT_FLOAT_EQ(out[3], static_cast<float>(100 * c.row * c.layers));
  }
}

TEST_F(EnemyOpenScalingTest, SeasonFromXunHuanUsesTheTicketRowNeverBelowSixtySix) {
  // A ticket of 40 is raised to row 66, while 70 is used as it is. Layer 30 does not multiply the
  // result here, unlike in the band rule.
  for (auto [ticket, row] : {std::pair{40, 66}, {70, 70}}) {
    LevelDataClass xh;
    xh._ticketNeed = ticket;
    save_->dataLevelXunHuanM = Holder<LevelDataClassObject>({xh});
    save_->_xunhuanSelectBattleDiff = 1;
    save_->_xunhuanSelectBattleLine = 0;
    save_->_getLevelID = "1|55012";
    save_->_seasonNextLayer = 30;
    const auto out = Scale(LevelMode::Season, 1, 40000);
    EXPECT_FLOAT_EQ(out[1], static_cast<float>(row)) << ticket;
  }
}

TEST_F(EnemyOpenScalingTest, ChongTuReplacesTheLevelAndTheIdleDisplayHalvesHp) {
  auto constants = *save_->dataMyM->Table->Rows;
  constants[22]._count = 12.7f;
  constants[27]._count = 0.4f;
  constants[28]._count = 0.25f;
  constants[29]._count = 0.125f;
  save_->dataMyM = Holder<MyDataClassObject>(constants);
  save_->_teamLevel = 5;
  EXPECT_FLOAT_EQ(Scale(LevelMode::ChongTu, 1, 40000, 0, 99)[0], 22.0f);

  // XunHuan idle display (no attempt): the whole hp share is halved, the rest is not.
  const auto idle = Scale(LevelMode::XunHuan, 2, 40000, 0.2f);
  // (0.2 + 0.4) / 2 = 0.3, so the group's own share is halved too; in an attempt the sum stays
  // 0.6.
  EXPECT_FLOAT_EQ(idle[1], 0.3f);
  EXPECT_FLOAT_EQ(idle[2], 0.25f);
  EXPECT_FLOAT_EQ(idle[3], 0.125f);
  spawner_->b_battleDoingToNextNewLevel = true;
  EXPECT_FLOAT_EQ(Scale(LevelMode::XunHuan, 2, 40000, 0.2f)[1], 0.6f);
}

TEST_F(EnemyOpenScalingTest, IdleDisplaySpawnsThreeAtMostAndNoBosses) {
  save_->levelMode = LevelMode::XunHuan;
  save_->dic_levelOpen["1|40002"] = 0;  // past the first levels, which show no idle display
  SetWaves({{Group("0", 10), Group("5", 2)}});
  spawner_->StopIEnumerator();
  spawner_->InitMe();
  // Units leave the battle's list as they arrive: gather every one it held.
  std::vector<engine::Ref<EnemyAI>> seen;
  // The gathering sits in the wait's condition, so it runs at each check and catches units that
  // would be gone by the end.
  StepUntil([&] {
    for (auto& ref : gm_->allEnemys)
      if (std::find(seen.begin(), seen.end(), ref) == seen.end()) {
        seen.push_back(ref);
        EXPECT_EQ(ref->_dataLine, 0);
        EXPECT_FLOAT_EQ(ref->_hpUp_frmWave, 0.0f);
      }
    return spawner_->_waveOver == 1;
  });
  ASSERT_EQ(seen.size(), 3u) << "three of the ten, none of the boss group";
  EXPECT_TRUE(spawner_->choiceRouteList.empty()) << "no route marks in the idle display";
}

}  // namespace
}  // namespace battle_flow_testing
