/*
 * Tests the loop that plays level after level: the idle display of a cleared level, the attempt at
 * the next one, the saving of its clear, and the move to another variant or difficulty at a
 * table's end. Level tables name wave tables, which name group tables; the latter two are written
 * as JSON files and loaded from there. A test places the loop with StartAt, presses BtnToNextWave
 * or restarts the spawner, then follows _getLevelID, _waveNow and the button. The ids in
 * dic_levelOpen count as cleared and steer much of this.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "content/BundleManager.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelBoxGridShow.h"
#include "levels/LevelData.h"

namespace battle_flow_testing {
namespace {

using Json = nlohmann::json;

// The idle loop on a field without heroes: XunHuan level tables whose rows name
// wave tables in the built-in resources. "w_empty" is one wave of one group of
// no units, so runs end by themselves; "w_idle" holds ten normal units, two
// bosses and two box enemies; "w_hard" is the hard table's two-wave level.
class XunHuanTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    auto* bm = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    bm->b_lobbyAndDataNotUseBundle = true;
    auto enemies = *save_->dataEnemyM->Table->Rows;
    enemies[6].type = EnemyType::BoxEnemy;
    save_->dataEnemyM = Holder<EnemyDataClassObject>(enemies);
    WriteTable("g_empty", Json::array({GroupRow("0", 0)}));
    WriteTable("g_idle", Json::array({GroupRow("0", 10), GroupRow("5", 2), GroupRow("6", 2)}));
    WriteTable("w_empty", Json::array({WaveRow("g_empty")}));
    WriteTable("w_idle", Json::array({WaveRow("g_idle")}));
    WriteTable("w_hard", Json::array({WaveRow("g_empty"), WaveRow("g_empty")}));
    save_->levelMode = LevelMode::XunHuan;
    save_->_difficult = 1;
    save_->_xunhuanSelectBattleDiff = 1;
    save_->_xunhuanTypeMinus = 40000;
    save_->dataLevelXunHuanM = Table(10, "xt/w_empty");
    save_->dataLevelXunHuanModeAM = Table(8, "xt/w_empty");
    save_->dataLevelXunHuanMode200M = Table(3, "xt/w_empty");
    save_->dataLevelXunHuanMode300M = Table(2, "xt/w_empty");
    save_->dataLevelXunHuan_HardM = Table(3, "xt/w_hard");
  }

  static Json WaveRow(const std::string& child) {
    return {{"waveChildData", child}, {"_waveGold", 0}, {"_waveRate", 40.0}, {"_newEnemyID", 0}};
  }
  // The level is 1 and the up columns are 0 at each difficulty, so the group itself adds no
  // scaling. The gap of 0.2 s would let ten units out in about 2 s.
  static Json GroupRow(const std::string& lines, int count) {
    return {{"name", "g"},        {"_delayTime", 0.0}, {"_routeID", 0},       {"_enemyLines", lines},
            {"_level", 1},        {"_levelDiff2", 1},  {"_levelDiff3", 1},    {"_hpUp", 0.0},
            {"_hpUpDiff2", 0.0},  {"_hpUpDiff3", 0.0}, {"_defenUp", 0.0},     {"_defenUpDiff2", 0.0},
            {"_defenUpDiff3", 0.0}, {"_damageUp", 0.0}, {"_count", count},    {"_gapTime", 0.2},
            {"_climboutRouteID", 0}};
  }
  void WriteTable(const std::string& name, const Json& rows) {
    const auto dir = root_ / "data" / "Level" / "xt";
    std::filesystem::create_directories(dir);
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before a test reads it.
    std::ofstream(dir / (name + ".json")) << rows.dump();
  }
  static std::shared_ptr<LevelDataClassObject> Table(int rows, const std::string& wave) {
    std::vector<LevelDataClass> out(static_cast<std::size_t>(rows));
    for (auto& r : out) {
      r.waveData = wave;
      r.item1 = "1|200";
    }
    return Holder<LevelDataClassObject>(out);
  }

  // The loop at a level: the controller's scene start makes it current and starts the spawner.
  void StartAt(const std::string& levelID, std::vector<std::string> cleared = {}) {
    // The ids go in before the level is made current and the spawner starts, since the first pass
    // already depends on them.
    for (const auto& id : cleared) save_->dic_levelOpen[id] = 0;
    const int line = LevelData::XunHuanDataLine(levelID);
    save_->_xunhuanSelectBattleLine = line;
    LevelData::SetDataToSaveManager(LevelMode::XunHuan);
    // An assert in a helper leaves just the helper, so the caller goes on even after a mismatch.
    ASSERT_EQ(save_->_getLevelID, levelID);
    Begin();
    gm_->btn_goNextXHBattle = engine::GameObject::Create("btn_goNextXHBattle", nullptr, false);
    spawner_->InitMe();
    StepUntil([&] { return spawner_->b_init; });
  }
  void Seconds(double scaled) {
    const double until = Now() + scaled;
    StepUntil([&] { return Now() >= until; });
  }
  bool Cleared(const std::string& id) const { return save_->dic_levelOpen.contains(id); }
  bool ButtonShown() const { return gm_->btn_goNextXHBattle->activeSelf(); }
  // Plays the pending attempt to its level end.
  void UntilButton() { StepUntil([&] { return ButtonShown(); }); }
};

TEST_F(XunHuanTest, NewPlayerPlaysTheFirstLevelByItselfAndSeesNoIdleDisplayBeforeTheThird) {
  StartAt("1|40000");
  auto* banner = engine::GameObject::Create("UI_XunHuanShowOver", nullptr, false)->AddComponent<UI_XunHuanShowOver>();
  gm_->uI_XunHuanShowOver = banner;
  const double start = Now();
  StepUntil([&] { return spawner_->b_battleDoingToNextNewLevel; });
  EXPECT_NEAR(Now() - start, 2, 0.1) << "the attempt starts by itself 2 s into the run";
  UntilButton();
  EXPECT_TRUE(Cleared("1|40000"));
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  EXPECT_FALSE(banner->gameObject()->activeSelf()) << "the rewards went on by themselves";
  Seconds(5);
  EXPECT_EQ(spawner_->_waveNow, 0) << "no idle display before 1|40002 is cleared";

  spawner_->BtnToNextWave();
  EXPECT_FALSE(ButtonShown());
  // The level id changes about 2.2 s after the press; 2.3 s is enough to see it and too short for
  // the new run's 2-s opening to pass.
  Seconds(2.3);
  EXPECT_EQ(save_->_getLevelID, "1|40001");
  UntilButton();
  EXPECT_TRUE(Cleared("1|40001"));
  Seconds(5);
  EXPECT_EQ(spawner_->_waveNow, 0);

  // With "1|40001" cleared the rewards wait for the tap, and the loop with them.
  spawner_->BtnToNextWave();
  StepUntil([&] { return Cleared("1|40002"); });
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_TRUE(banner->mp_victorySmall->activeSelf());
  // Twenty seconds without a tap bring no button: the open banner holds the loop, and no timer
  // closes it in that time.
  Seconds(20);
  EXPECT_FALSE(ButtonShown());
  banner->btn_next->onClick.Invoke();
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  Frames(2);
  EXPECT_TRUE(ButtonShown());
  StepUntil([&] { return spawner_->_waveNow == 1; }, 600);
  EXPECT_EQ(spawner_->_waveNow, 1) << "the idle display of 1|40002";
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
}

TEST_F(XunHuanTest, GoNextBannersPauseHoldsTheWavesButNotTheAttemptsDelayedCalls) {
  auto table = *save_->dataLevelXunHuanM->Table->Rows;
  table[4].waveData = "xt/w_idle";
  save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(table);
  StartAt("1|40003", {"1|40002", "1|40003"});
  auto* banner = engine::GameObject::Create("UI_XunHuanShowOver", nullptr, false)->AddComponent<UI_XunHuanShowOver>();
  gm_->uI_XunHuanShowOver = banner;
  StepUntil([&] { return spawner_->_waveNow == 1; });  // the idle display runs
  const double pressed = Now();
  spawner_->BtnToNextWave();
  EXPECT_TRUE(SaveManager::gamePause);
  StepUntil([&] { return save_->_getLevelID == "1|40004"; });
  EXPECT_NEAR(Now() - pressed, 2.2, 0.1) << "the level changes during the banner's pause";
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_TRUE(Alive().empty());
  StepUntil([&] { return !Alive().empty(); });
  EXPECT_NEAR(Now() - pressed, 6.2, 0.15) << "2.2 s, the run's 2-s opening, the 2-s wave-start effect";
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(XunHuanTest, IdlePassCapsGroupsSkipsBossesAndBoxesCostsNothingAndTakesARound) {
  auto table = *save_->dataLevelXunHuanM->Table->Rows;
  table[5].waveData = "xt/w_idle";
  save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(table);
  save_->dic_allTankUp_reaminRound["damage"] = 3;
  save_->dic_allTankUp_RoundAtt["damage"] = 0.5f;
  StartAt("1|40005", {"1|40002", "1|40005"});
  // A marker that is no level id, so a write by the idle pass would show.
  save_->_lastGetLevelID = "before";
  SupplyHome::me->CreatHpSlider();
  StepUntil([&] { return Alive().size() == 3; });
  // Ten units at a gap of 0.2 s would be out in about 2 s, so after 10 s the count of three is
  // final.
  Seconds(10);
  EXPECT_EQ(Alive().size(), 3u) << "three of the ten normal units; no boss, no box enemy";
  for (EnemyAI* e : Alive()) EXPECT_EQ(e->_dataLine, 0);
  // The units walk through: the supply base keeps its points.
  StepUntil([&] { return EnemyOpen::_enemyLife == 0; }, 60 * 200);
  EXPECT_EQ(SupplyHome::me->_hp, SupplyHome::me->_allhp);
  StepUntil([&] { return save_->dic_allTankUp_reaminRound.at("damage") == 2; });
  EXPECT_EQ(save_->_lastGetLevelID, "before") << "an idle pass records no attempt";
  EXPECT_EQ(save_->dic_levelOpen.size(), 2u);
  // The next pass of the same level follows.
  StepUntil([&] { return spawner_->_waveOver == 0; });
  EXPECT_EQ(save_->_getLevelID, "1|40005");
}

TEST_F(XunHuanTest, ButtonAfterAClearedLineAttemptsTheNextOne) {
  save_->_xunhuanTypeMinus = 40100;
  StartAt("1|40105", {"1|40002", "1|40105"});
  spawner_->BtnToNextWave();
  Seconds(2.3);
  EXPECT_EQ(save_->_getLevelID, "1|40106");
  EXPECT_EQ(spawner_->_xh_nowLine, 6);
  EXPECT_EQ(save_->_xunhuanSelectBattleLine, 6);
  EXPECT_TRUE(spawner_->b_battleDoingToNextNewLevel);
}

TEST_F(XunHuanTest, NewVariantsLineZeroStartsEmptyAndTheButtonPlaysIt) {
  save_->_xunhuanTypeMinus = 40200;
  StartAt("1|40200", {"1|40002"});
  Seconds(6);
  EXPECT_EQ(spawner_->_waveNow, 0) << "no idle display on an uncleared line 0";
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  // The callback is static and can outlive this test's locals, so it shares ownership of the
  // counter. It is reset at the end to keep later tests from calling it.
  auto resets = std::make_shared<int>(0);
  LevelBoxGridShow::Ac_Reset = [resets] { ++*resets; };
  spawner_->BtnToNextWave();
  Seconds(2.3);
  EXPECT_EQ(save_->_getLevelID, "1|40200");
  UntilButton();
  EXPECT_TRUE(Cleared("1|40200"));
  EXPECT_GE(*resets, 1) << "the progress strip is rebuilt once the step ends";
  LevelBoxGridShow::Ac_Reset = nullptr;
}

// A re-fight sets the lost level up again: its run must attempt that level, not
// show it as cleared and let the next attempt skip it.
struct ReFight {
  int variant;
  std::string lost;
  std::vector<std::string> cleared;
};

class XunHuanReFightTest : public XunHuanTest, public ::testing::WithParamInterface<ReFight> {};

TEST_P(XunHuanReFightTest, ALostLevelIsAttemptedAgain) {
  const ReFight& c = GetParam();
  save_->_xunhuanTypeMinus = c.variant;
  StartAt(c.lost, c.cleared);
  // The old run is stopped first so that two do not work side by side, and the lost id has to be
  // in place when AwakeReSet starts the new one.
  spawner_->StopIEnumerator();
  spawner_->replayLevelID = c.lost;
  spawner_->AwakeReSet();
  Seconds(2.1);
  EXPECT_TRUE(spawner_->b_battleDoingToNextNewLevel) << "the attempt starts by itself";
  EXPECT_FALSE(ButtonShown());
  Seconds(2.3);
  EXPECT_EQ(save_->_getLevelID, c.lost);
  UntilButton();
  EXPECT_TRUE(Cleared(c.lost));
  EXPECT_TRUE(spawner_->replayLevelID.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, XunHuanReFightTest,
                         ::testing::Values(ReFight{40100, "1|40106", {"1|40002", "1|40105"}},
                                           ReFight{40200, "1|40200", {"1|40002"}}));

// The attempt at the last line of a variant's table, from the idle display of the line before.
struct TableEnd {
  // The variant and the shown level set up the start; the fields after them are the values
  // expected after the win, waves being the size of the wave table then current.
  int variant;
  std::string shown;
  int type, difficulty;
  std::string next;
  int waves;
};

class XunHuanTableEndTest : public XunHuanTest, public ::testing::WithParamInterface<TableEnd> {};

TEST_P(XunHuanTableEndTest, WinsAndMovesToTheNextVariantOrDifficulty) {
  const TableEnd& c = GetParam();
  save_->_xunhuanTypeMinus = c.variant;
  StartAt(c.shown, {"1|40002", c.shown});
  auto resets = std::make_shared<int>(0);
  LevelBoxGridShow::Ac_Reset = [resets] { ++*resets; };
  spawner_->BtnToNextWave();
  StepUntil([&] { return GameManager::_victoryID != 0; });
  EXPECT_EQ(GameManager::_victoryID, 1);
  EXPECT_EQ(*resets, 1) << "the strip is rebuilt after the table's last victory";
  LevelBoxGridShow::Ac_Reset = nullptr;
  EXPECT_EQ(save_->_xunhuanTypeMinus, c.type);
  EXPECT_EQ(save_->_difficult, c.difficulty);
  EXPECT_EQ(save_->_xunhuanSelectBattleDiff, c.difficulty) << "the chosen difficulty follows the wrap";
  EXPECT_EQ(save_->_getLevelID, c.next);
  EXPECT_EQ(spawner_->_xh_nowLine, 0);
  EXPECT_EQ(save_->_xunhuanSelectBattleLine, 0);
  ASSERT_TRUE(save_->getWave);
  EXPECT_EQ(save_->getWave->Count(), c.waves) << "line 0 of the table now picked";
  EXPECT_TRUE(Log().Contains("XH_GoToNextLevelZero"));
}

INSTANTIATE_TEST_SUITE_P(Variants, XunHuanTableEndTest,
                         ::testing::Values(TableEnd{40100, "1|40106", 40200, 1, "1|40200", 1},
                                           TableEnd{40300, "1|40300", 40000, 2, "2|40000", 2}));

TEST_F(XunHuanTest, LevelSwitchWithinTheAttemptsFirstSecondsRunsJustTheNewLevel) {
  StartAt("1|40003", {"1|40002", "1|40003", "1|40100"});
  spawner_->BtnToNextWave();
  // One second is before the delayed GoNextLevel call is due, so it is still pending when the
  // switch comes.
  Seconds(1);
  // The controller sets up another level in place: spawner stopped, level made current, new run.
  spawner_->StopIEnumerator();
  // Stopping has to cancel the pending call too, or it would fire on the new level.
  EXPECT_FALSE(spawner_->IsInvoking("GoNextLevel"));
  save_->_xunhuanTypeMinus = 40100;
  save_->_xunhuanSelectBattleLine = 0;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  spawner_->InitMe();
  // Four seconds reach well past the time the old call was due. 1|40100 is cleared, so no attempt
  // starts by itself either.
  Seconds(4);
  EXPECT_EQ(save_->_getLevelID, "1|40100") << "no stale attempt at 1|40004 or 1|40101";
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  EXPECT_EQ(spawner_->_xh_nowLine, 0);
}

TEST_F(XunHuanTest, ControllersLevelSwitchWithinTheAttemptsFirstSecondsRunsJustTheNewLevel) {
  StartAt("1|40003", {"1|40002", "1|40003", "1|40100"});
  auto* idle = engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
  spawner_->BtnToNextWave();
  Seconds(1);
  idle->ChangeToOtherLevel(1, 40100, LevelMode::XunHuan, false);
  // The controller switches over several frames: its clearing must be done and both the spawner
  // and the battle set up again before the 4 s count.
  StepUntil([&] { return !idle->b_clearEnmyDoing && spawner_->b_init && GameManager::b_init; }, 600);
  Seconds(4);
  EXPECT_EQ(save_->_getLevelID, "1|40100") << "no stale attempt at 1|40004 or 1|40101";
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  EXPECT_FALSE(spawner_->IsInvoking("GoNextLevel"));
}

TEST_F(XunHuanTest, LineWithoutWaveTableGoesBackToTheLastIdleDisplay) {
  auto table = *save_->dataLevelXunHuanM->Table->Rows;
  table[4].waveData = "xt/none";
  save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(table);
  StartAt("1|40003", {"1|40002", "1|40003"});
  Log().Clear();
  spawner_->BtnToNextWave();
  Seconds(2.3);
  EXPECT_TRUE(Log().Contains("SaveManager.me.getWave==null，这个关卡可能没有模组"));
  EXPECT_TRUE(Log().Contains("循环关卡没有波次表，回到上一关的挂机展示: 1|40004 -> 1|40003"));
  EXPECT_EQ(save_->_getLevelID, "1|40003");
  // The spawner's line, the saved line and the level id fall back together from 4 to 3; if they
  // differed, the next press could attempt the wrong line.
  EXPECT_EQ(spawner_->_xh_nowLine, 3);
  EXPECT_EQ(save_->_xunhuanSelectBattleLine, 3);
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  EXPECT_TRUE(ButtonShown());
  StepUntil([&] { return spawner_->_waveNow == 1; }, 600);
  EXPECT_EQ(spawner_->_waveNow, 1) << "the idle display of the cleared level runs again";
  EXPECT_FALSE(Cleared("1|40004"));
}

TEST_F(XunHuanTest, OperatorLevelEndSavesTheAttemptAtOnceWithItsEnemiesOnTheField) {
  auto table = *save_->dataLevelXunHuanM->Table->Rows;
  table[4].waveData = "xt/w_idle";
  save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(table);
  StartAt("1|40003", {"1|40002", "1|40003"});
  spawner_->BtnToNextWave();
  // Two units on the field show that the attempt is running and not finished when the level is
  // ended by hand.
  StepUntil([&] { return Alive().size() >= 2; });
  spawner_->GMVIC();
  EXPECT_TRUE(Cleared("1|40004"));
  EXPECT_FALSE(spawner_->b_battleDoingToNextNewLevel);
  EXPECT_GE(Alive().size(), 2u) << "the enemies stay";
  // GMVIC saves the clear at once, but the button is given two frames to appear.
  Frames(2);
  EXPECT_TRUE(ButtonShown());
}

}  // namespace
}  // namespace battle_flow_testing
