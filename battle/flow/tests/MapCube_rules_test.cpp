/*
 * Covers three rule sets that need save data but no running battle: which hero lines a cell
 * accepts, where a cell stands for a given layout id, and how weapon values and hero levels are
 * fixed for a battle. SetUp writes hero and weapon rows into the shared SaveManager, where a row's
 * index is the hero line or weapon id. Cells are built on the spot through Cell, while the
 * snapshot test calls static GameManager functions and inspects the dictionaries they fill.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"

namespace battle_flow_testing {
namespace {

// A player state whose hero lines 0, 1 and 2 stand on tables, the ground and anywhere.
class CellRulesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    save_ = SaveManager::EnsureHolder();
    std::vector<TankDataClass> rows(3);
    rows[0].place = Place::Table;
    rows[1].place = Place::Ground;
    rows[2].place = Place::All;
    save_->dataTankM = Holder<TankDataClassObject>(rows);
    // Row 0 stays at its defaults so that weapon id 1 lands on row 1. In 100|7 and 12|1 the part
    // before the bar is the one the snapshot test expects: 100 and 12.
    std::vector<WeaponDataClass> weapons(2);
    weapons[1].damageWL = "100|7";
    weapons[1].damageYS = "50";
    weapons[1].range = "12|1";
    weapons[1].ratetime = "1.5";
    weapons[1].hitRate = "90";
    save_->dataWeaponM = Holder<WeaponDataClassObject>(weapons);
  }
  MapCube* Cell(const std::string& name, const std::string& tag) { return MapCube::NewCell(name, tag, nullptr); }
  SaveManager* save_ = nullptr;
};

TEST_F(CellRulesTest, PlacementRuleByTagAndPlace) {
  struct Case {
    const char* tag;
    int line;
    bool can;
  };
  const Case cases[] = {
      {"InGround", 0, false}, {"InGround", 1, true},  {"InGround", 2, true},  {"NpcGround", 0, true},
      {"NpcGround", 1, false}, {"NpcGround", 2, true}, {"Table", 0, true},     {"Table", 1, false},
      {"Table", 2, true},      {"Untagged", 1, false}, {"Untagged", 2, true},
  };
  for (const Case& c : cases) {
    MapCube* cell = Cell("P=1", c.tag);
    EXPECT_EQ(cell->CanPlace(c.line), c.can) << c.tag << " line " << c.line;
    cell->_tankLine = c.line;
    // Only a hidden hero (not a summon) on a wrong cell is forced off.
    EXPECT_EQ(cell->B_PlackError(true), !c.can) << c.tag << " line " << c.line;
    EXPECT_FALSE(cell->B_PlackError(false));
  }
  EXPECT_FALSE(Cell("P=1", "Table")->CanPlace(99)) << "a line outside the table fits nowhere";
}

TEST_F(CellRulesTest, LayoutPositionsByLayoutId) {
  const engine::Vector3 p40000{1, 0, 1}, p40100{2, 0, 2}, p50000{5, 0, 5};
  auto make = [&](const std::string& name) {
    MapCube* cell = Cell(name, "Table");
    cell->pos_40000 = p40000;
    cell->pos_40100 = p40100;
    cell->pos_50000 = p50000;
    cell->StartSet();
    return cell;
  };
  save_->levelMode = LevelMode::XunHuan;
  struct Case {
    int id;
    engine::Vector3 at;
  };
  for (const Case& c : {Case{0, p40000}, Case{40000, p40000}, Case{40100, p40100}, Case{50000, p50000},
                        Case{12345, engine::Vector3(9, 9, 9)}}) {
    // Starting at 9,9,9 shows whether the call moved the cell: id 0 falls back to the 40000
    // position, while the unknown id 12345 leaves the cell where it was.
    MapCube* cell = make("P=1");
    cell->transform()->localPosition = engine::Vector3(9, 9, 9);
    cell->ChangeToNewLevelPos(c.id);
    EXPECT_EQ(cell->transform()->localPosition, c.at) << c.id;
  }
  MapCube* parked = make("xx firstUse");
  // A name containing firstUse marks a parked cell, which goes to 4000,0,0 instead of its 40100
  // position.
  parked->ChangeToNewLevelPos(40100);
  EXPECT_EQ(parked->transform()->position(), engine::Vector3(4000, 0, 0));
  // A level set-up id wins over the XunHuan type.
  save_->levelMode = LevelMode::Season;
  MapCube* season = make("P=2");
  season->ChangeToNewLevelPos(40100);
  EXPECT_EQ(season->transform()->localPosition, p50000);
  // Without scene positions for 40000 and 40100 the working copy stays.
  MapCube* copy = Cell("P=3", "Table");
  copy->SetPosData({engine::Vector3(7, 0, 7), {}, {}, {}, engine::Vector3(8, 0, 8), {}});
  copy->pos_50000 = engine::Vector3(3, 3, 3);
  copy->StartSet();
  // In Season the cell takes the fifth entry of the working copy, 8,0,8, although pos_50000 holds
  // 3,3,3.
  copy->ChangeToNewLevelPos(0);
  EXPECT_EQ(copy->transform()->localPosition, engine::Vector3(8, 0, 8)) << "Season from the working copy";
}

TEST_F(CellRulesTest, SnapshotWeaponGrowthAndFirstSnapshotWins) {
  save_->list_weaAttName = {"damageWL", "damageYS", "range", "ratetime", "hitRate", "critP"};
  struct Case {
    float level;
    float k;
  };
  int key = 100;
  for (const Case& c : {Case{19, 0.04f}, Case{20, 0.06f}, Case{39, 0.06f}, Case{40, 0.08f}}) {
    // Emptied on each turn because an existing entry for 1|0|0 would be kept and the new level
    // ignored.
    save_->dic_WeaKey_Att = {};
    GameManager::SetSnapWeaponData(1, key, c.level, 0.5f);
    const auto& att = save_->dic_WeaKey_Att.at("1|0|0");
    // Level 19 gives 0.04 * 19 + 1 + 0.5 = 2.26, so damage 100 becomes 226; at level 20 the factor
    // steps up to 0.06 and gives 2.7. The range, ratetime and hitRate values stay unscaled, and
    // critP, which the row leaves unset, reads 0.
    const float f = c.k * c.level + 1 + 0.5f;
    EXPECT_FLOAT_EQ(att.at("damageWL"), f * 100) << c.level;
    EXPECT_FLOAT_EQ(att.at("damageYS"), f * 50) << c.level;
    EXPECT_FLOAT_EQ(att.at("range"), 12);
    EXPECT_FLOAT_EQ(att.at("ratetime"), 1.5f);
    EXPECT_FLOAT_EQ(att.at("hitRate"), 90);
    EXPECT_FLOAT_EQ(att.at("critP"), 0);
    EXPECT_EQ(save_->dic_chKey_WeaKey.at(key), "1|0|0");
    ++key;
  }
  GameManager::SetSnapWeaponData(1, key, 60, 3);
  // The entry from level 40 is still there, so level 60 and bonus 3 change nothing: 0.08 * 40 +
  // 1.5 = 4.7, hence 470.
  EXPECT_FLOAT_EQ(save_->dic_WeaKey_Att.at("1|0|0").at("damageWL"), (0.08f * 40 + 1.5f) * 100);
  save_->dic_ChKey_Level[7] = 30;
  EXPECT_EQ(GameManager::SetSapChData(7, 2), 7);
  EXPECT_EQ(save_->dic_ChKey_Level.at(7), 30) << "an owned hero keeps its level";
  EXPECT_EQ(GameManager::GetChKeyLevel(8), 1);
}

}  // namespace
}  // namespace battle_flow_testing
