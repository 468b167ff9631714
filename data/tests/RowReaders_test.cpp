/*
 * Checks the helpers that turn table cells, many of them lists joined by '|' or '=', into numbers,
 * lists and row lookups. The tests fill row structs in memory, and where a helper searches a whole
 * table they wrap the rows with MakeTable. Results and log lines are checked together, because
 * some malformed cells give zero or nothing with a message and others do so silently. Log lines
 * pile up within a test, so a check for an empty log has to stand before the first case that logs,
 * or follow a Clear.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/AutoIncomeDataClass.h"
#include "data/DeviceDataClass.h"
#include "data/EnemyDataClass.h"
#include "data/GroupSkillDataClass.h"
#include "data/JobDataClass.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/MyDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/RowColumns.h"
#include "data/SkillTriggerDataClass.h"
#include "data/StoreItemDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/WaveChildDataClass.h"
#include "data/WeaponDataClass.h"
#include "data/WeaponEntryDataClass.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

using engine::LogSink;

class RowReadersTest : public ::testing::Test {
 protected:
  // Several tests expect an empty log without clearing it themselves, so they depend on this reset
  // between tests.
  void SetUp() override { engine::ProcessState::ResetAll(); }

  // The rows keep the order they are passed in, so a line number returned by a lookup is the
  // position in that list.
  template <class TableT>
  static TableT MakeTable(std::vector<typename TableT::RowType> rows) {
    TableT t;
    t.Rows = std::make_shared<std::vector<typename TableT::RowType>>(std::move(rows));
    return t;
  }
};

TEST_F(RowReadersTest, HeroLevelAndTechnologyGrowth) {
  struct Case {
    const char* growth;
    int level;
    float gain;
    const char* log;  // empty: no log line
  };
  // Each of the five values is the gain per level in one band. The first band ends at level 99 and
  // the later ones are 100 levels wide: level 100 gives 99 * 1 + 2 = 101, and level 250 gives 99 +
  // 100 * 2 + 51 * 3.
  const Case level[] = {
      {"1|2|3|4|5", 99, 99.0f, ""},         {"1|2|3|4|5", 100, 101.0f, ""},
      {"1|2|3|4|5", 250, 99 + 200 + 153, ""}, {"1|2|3|4|5", 499, 99 + 200 + 300 + 400 + 500, ""},
      {"1|2|3|4|5", 0, 0, ""},              {"1|2|3|4", 50, 0, "该角色的成长幅度未填写5个值"},
      {"", 50, 0, "该角色的成长幅度未填写!!!"},
  };
  for (const Case& c : level) {
    SCOPED_TRACE(std::string(c.growth) + " @" + std::to_string(c.level));
    LogSink::Get().Clear();
    EXPECT_FLOAT_EQ(LevelGrowthGain(c.growth, c.level), c.gain);
    EXPECT_EQ(LogSink::Get().Lines().size(), *c.log ? 1u : 0u);
    if (*c.log) {
      EXPECT_TRUE(LogSink::Get().Contains(c.log));
    }
  }
  // Technology uses ten bands of 300 levels, so the second value starts at level 301. The full sum
  // is 300 * (1 + ... + 10) = 300 * 55. A list of nine values gives 0 without a log line, unlike a
  // short hero list.
  const Case tech[] = {
      {"1|2|3|4|5|6|7|8|9|10", 301, 300 * 1 + 1 * 2, ""},
      {"1|2|3|4|5|6|7|8|9|10", 300, 300, ""},
      {"1|2|3|4|5|6|7|8|9|10", 3500, 300 * 55, ""},  // levels past the last band add nothing
      {"1|2|3|4|5|6|7|8|9", 301, 0, ""},
      {"", 301, 0, "该角色的成长幅度未填写!!!"},
  };
  for (const Case& c : tech) {
    SCOPED_TRACE(std::string(c.growth) + " @" + std::to_string(c.level));
    LogSink::Get().Clear();
    EXPECT_FLOAT_EQ(TechGrowthGain(c.growth, c.level), c.gain);
    EXPECT_EQ(LogSink::Get().Lines().size(), *c.log ? 1u : 0u);
  }
}

TEST_F(RowReadersTest, StarSoulAndExperience) {
  EXPECT_FLOAT_EQ(StarUpValue("0.1|0.2|0.3", 2), 0.2f);
  EXPECT_FLOAT_EQ(StarUpValue("", 2), 0.0f);
  EXPECT_TRUE(LogSink::Get().Lines().empty());
  // Stars count from 1, so star 3 needs a third value. A list that is too short is logged, while
  // the empty text above means no growth and stays silent.
  EXPECT_FLOAT_EQ(StarUpValue("0.1|0.2", 3), 0.0f);
  EXPECT_TRUE(LogSink::Get().Contains("该角色没有填3的成长值"));
  EXPECT_FLOAT_EQ(SoulLvUpValue("1|2|3", 5), 3.0f) << "soul levels above 3 count as 3";

  TankDataClass hero;
  hero.expBase = "10|20|30|40|50";
  hero.expGrowing = "1|2|3|4|5";
  struct Case {
    int target;
    int need;
  };
  // Within a hundred the need is the base plus the growth for each level past the first: target
  // 250 costs 30 + 3 * 49. Target 100 is the seam: it already takes the second base, 20, but still
  // adds 99 steps of the first growth value, 1. Target 101 then starts again at 20.
  const Case cases[] = {{2, 11}, {99, 108}, {100, 20 + 99}, {101, 20}, {102, 22}, {201, 30}, {250, 30 + 3 * 49},
                        {401, 50}, {450, 50 + 5 * 49}};
  for (const Case& c : cases) EXPECT_EQ(ExpNeedForLevel(hero, c.target), c.need) << c.target;
  hero.expBase = "10|20";
  // Target 250 needs the third base value, and a list of two throws instead of falling back to 0.
  EXPECT_THROW(ExpNeedForLevel(hero, 250), engine::IndexOutOfRangeException);
}

TEST_F(RowReadersTest, TransferPoints) {
  TankDataClass hero;
  hero.At1 = "=4|7|8";
  hero.At2 = "1|2";
  hero.Bt1 = "0";
  EXPECT_EQ(TransferPointTriggers(hero, 3, "At1"), (std::vector<std::string>{"=4", "7", "8"}));
  EXPECT_TRUE(TransferPointTriggers(hero, 3, "Bt1").empty());
  // Bt2 was never set, and an unset column counts as no transfer just like the text 0; neither is
  // logged.
  EXPECT_TRUE(TransferPointTriggers(hero, 3, "Bt2").empty());
  EXPECT_TRUE(LogSink::Get().Lines().empty());
  // A transfer point needs exactly three triggers. With two the whole list is refused, not cut or
  // padded, and the message names the hero key and the column.
  EXPECT_TRUE(TransferPointTriggers(hero, 3, "At2").empty());
  EXPECT_TRUE(LogSink::Get().Contains("必须填写3个，目前少了或多了  chKey：3，转职ID：At2"));
  // An unknown column name gives a null pointer, which callers must tell apart from an empty cell.
  EXPECT_EQ(TransferPointText(hero, "Ct1"), nullptr);

  // The leading '=' sets heroTable and is stripped before the line number is read.
  TriggerRef normal = ParseTriggerRef("=4");
  EXPECT_TRUE(normal.heroTable);
  EXPECT_EQ(normal.line, 4);
  EXPECT_FALSE(ParseTriggerRef("7").heroTable);

  TansferNeedDataClass a, b;
  a.jobsID = "1|2";
  b.jobsID = "2|3";
  auto costs = MakeTable<TansferNeedDataClassTable>({a, b});
  EXPECT_EQ(TansferNeedLineForJob(costs, 2), 0) << "the first row that lists a job wins";
  EXPECT_EQ(TansferNeedLineForJob(costs, 3), 1);
  EXPECT_EQ(TansferNeedLineForJob(costs, 9), -1);
  // Here '=' separates the items and '|' separates an item from its count, so the text reads as 5
  // of item 30 and 2 of item 31.
  EXPECT_EQ(TransferCost("30|5=31|2"), (std::vector<ItemCount>{{30, 5}, {31, 2}}));
  EXPECT_TRUE(TransferCost("0").empty());
}

TEST_F(RowReadersTest, WeaponsEntriesAndDevices) {
  auto entries = ParseWeaponEntries("3|5_2|7");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].line, 5);
  EXPECT_EQ(entries[1].limit, 2);
  EXPECT_EQ(entries[2].limit, -1);
  WeaponDataClass weapon;
  weapon.entrys = "1";
  weapon.entrysHigh = "2";
  // Slot 2 still draws from entrys and slot 3 already draws from entrysHigh.
  EXPECT_EQ(WeaponEntriesForSlot(weapon, 2), "1");
  EXPECT_EQ(WeaponEntriesForSlot(weapon, 3), "2");

  weapon.damageWL = "120";
  weapon.critP = "0.05";
  weapon.headCath = "icon/w0";
  ASSERT_NE(WeaponAttributeCell(weapon, "critP"), nullptr);
  EXPECT_EQ(*WeaponAttributeCell(weapon, "critP"), "0.05");
  EXPECT_EQ(WeaponAttributeCell(weapon, "headCath"), nullptr) << "only attribute columns";
  EXPECT_TRUE(WeaponAttributeIsWhole("damageYS_Soul"));
  EXPECT_FALSE(WeaponAttributeIsWhole("range"));
  EXPECT_EQ(*TextColumn(weapon, "headCath"), "icon/w0");
  EXPECT_EQ(TextColumn(weapon, "cost"), nullptr) << "not a text column";
  double number = 0;
  weapon.cost = 7;
  weapon.atkMode = AttackMode::pingPong;
  // The return value tells whether the column is numeric, and the number comes back through the
  // last argument. Enumeration columns count as numeric and give their underlying value.
  EXPECT_TRUE(NumericColumn(weapon, "cost", number));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(NumericColumn(weapon, "atkMode", number));
  EXPECT_EQ(number, 7);
  // damageWL holds digits but is stored as text, so it is refused here and has to be read through
  // WeaponAttributeCell.
  EXPECT_FALSE(NumericColumn(weapon, "damageWL", number));

  WeaponEntryDataClass entry;
  entry.type = WeaponEntry::critP;
  entry.quality3_area = "0.01|0.05";
  entry.quality4_area = "0.05|0.1";
  // The text is the entry's enumeration name followed by the range column of the requested
  // quality, so renaming an enumerator changes it.
  EXPECT_EQ(OfferedEntryText(entry, 3), "critP|0.01|0.05");
  EXPECT_EQ(OfferedEntryText(entry, 4), "critP|0.05|0.1");

  DeviceDataClass device;
  device.weaTypeID = "all";
  EXPECT_TRUE(DeviceFitsWeaponType(device, 9));
  // The cell is a list of type numbers, where 5 matches as a whole piece; the word all skips the
  // list.
  device.weaTypeID = "1|5";
  EXPECT_TRUE(DeviceFitsWeaponType(device, 5));
  EXPECT_FALSE(DeviceFitsWeaponType(device, 2));
  EXPECT_FALSE(DeviceShowsSecondEffect(14));
  EXPECT_TRUE(DeviceShowsSecondEffect(15));
}

TEST_F(RowReadersTest, EnemiesWavesAndLevels) {
  EnemyDataClass boss;
  // Pairs are split at '|' and each item from its chance at '=', the reverse of the separators in
  // TransferCost.
  boss.bossItem = "30=20|31=80";
  auto drops = BossDrops(boss);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1].item, 31);
  EXPECT_FLOAT_EQ(drops[1].chance, 80.0f);
  boss.bossItem = "0";
  EXPECT_TRUE(BossDrops(boss).empty());
  // One column drives both immunities: 50 stops slows only, and it takes 100 to stop stuns as
  // well.
  const std::pair<float, std::pair<bool, bool>> slows[] = {{0, {false, false}}, {50, {true, false}}, {100, {true, true}}};
  for (auto [value, expected] : slows) {
    boss._defenSlowP = value;
    EXPECT_EQ(IgnoresSlows(boss), expected.first) << value;
    EXPECT_EQ(IgnoresStuns(boss), expected.second) << value;
  }

  WaveChildDataClass group;
  group._level = 1, group._levelDiff2 = 2, group._levelDiff3 = 3;
  group._hpUp = 0.1f, group._hpUpDiff2 = 0.2f, group._hpUpDiff3 = 0.3f;
  group._enemyLines = "4|5";
  // Difficulties 0 and 1 share the base column, and those above 3 stay on the third, so no
  // difficulty reads past the columns.
  const std::pair<int, int> levels[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
  for (auto [difficulty, level] : levels) EXPECT_EQ(EnemyLevelFor(group, difficulty), level) << difficulty;
  EXPECT_FLOAT_EQ(HpUpFor(group, 4), 0.3f);
  EXPECT_EQ(EnemyLines(group), (std::vector<int>{4, 5}));

  auto drop = ParseLevelDrop("3|10|1");
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->item, 3);
  EXPECT_EQ(drop->count, 10);
  EXPECT_TRUE(drop->chanceItem);
  // The text 0 means no drop and is silent. A lone 5 has no count, so it also gives no drop but is
  // logged as a format error.
  EXPECT_FALSE(ParseLevelDrop("0"));
  EXPECT_TRUE(LogSink::Get().Lines().empty());
  EXPECT_FALSE(ParseLevelDrop("5"));
  EXPECT_TRUE(LogSink::Get().Contains("Level表格里该掉落物品的格式填写有误"));

  LevelDataClass level;
  // Bars are split at '=' and each holds camp, then star: the first is camp 0 with star 1, the
  // second camp 3 with star 0.
  level.barID = "0|1=3|0";
  level.sceneID = 4;
  level.reverse = true;
  auto bars = LevelBars(level);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1].camp, 3);
  EXPECT_EQ(bars[0].star, 1);
  // The suffix _1 comes with the reverse flag set above.
  EXPECT_EQ(LevelMiniMapName(level), "id4_1");

  LevelStageRewardDataClass s1, s2;
  s1.previousLevel = s2.previousLevel = "1|4";
  auto stages = MakeTable<LevelStageRewardDataClassTable>({LevelStageRewardDataClass{}, s1, s2});
  EXPECT_EQ(StageRewardLineForLevel(stages, "1|4"), 1) << "the first row naming a level wins";
  EXPECT_EQ(StageRewardLineForLevel(stages, "2|9"), -1);
  EXPECT_TRUE(LogSink::Get().Contains("章节奖励表格填入的ID格式错误，找不到2|9"));

  AutoIncomeDataClass r1, r2, r3;
  r1.levelID = "1|0", r1._count = 4.5f;
  r2.levelID = "1|1", r2._count = 3.0f;
  r3.levelID = "1|2", r3._count = 100.0f;
  // The opened rows are summed and divided by 3 before rounding: 4.5 gives 1.5, and 4.5 + 3 gives
  // 2.5. The row 1|2 is never opened, so its 100 must not appear.
  auto income = MakeTable<AutoIncomeDataClassTable>({r1, r2, r3});
  std::set<std::string> opened = {"1|0"};
  // The set is captured by reference, so the level inserted later is seen by the second call.
  auto isOpen = [&](const std::string& id) { return opened.count(id) > 0; };
  EXPECT_EQ(IdleGoldPerMinute(income, isOpen), 2) << "1.5 rounds to even 2";
  opened.insert("1|1");
  EXPECT_EQ(IdleGoldPerMinute(income, isOpen), 2) << "2.5 rounds to even 2";
}

TEST_F(RowReadersTest, SkillsAndGroups) {
  SkillTriggerDataClass t;
  // A timed trigger uses _tiFloat as its cycle and gets the count limit 99. An attack trigger uses
  // the same column as its count, cut down from 3.7 to 3, and has no cycle.
  t.triggerIs = TriggerIs::timeEvery;
  t._tiFloat = 8;
  EXPECT_FLOAT_EQ(TriggerTimeCycle(t), 8.0f);
  EXPECT_EQ(TriggerCountLimit(t), 99);
  t.triggerIs = TriggerIs::atkEvery;
  t._tiFloat = 3.7f;
  EXPECT_EQ(TriggerCountLimit(t), 3);
  EXPECT_FLOAT_EQ(TriggerTimeCycle(t), 0.0f);

  PassiveSkillDataClass halo;
  // The case of the letter matters: only the capital E makes the halo act on heroes.
  halo.face = "E";
  EXPECT_TRUE(HaloActsOnHeroes(halo));
  halo.face = "e";
  EXPECT_FALSE(HaloActsOnHeroes(halo));

  GroupSkillDataClass b1, b2;
  b1._typeID = 1, b1._float = 2, b1._float2 = 0.1f;
  b2._typeID = 1, b2._float = 2, b2._float2 = 0.5f;
  // Both rows match camp 1 and star 2, so the expected 0.1 shows that the earlier row is taken.
  auto equip = MakeTable<GroupSkillDataClassTable>({b1, b2});
  ASSERT_TRUE(FindEquipBonus(equip, 1, 2));
  EXPECT_FLOAT_EQ(FindEquipBonus(equip, 1, 2)->_float2, 0.1f);
  EXPECT_FALSE(FindEquipBonus(equip, 2, 2)) << "a missing camp and star gives no bonus";

  JobDataClass group;
  group.type = "3|2";
  // idJob2 stays 0 between the two jobs, so the size counts filled columns and does not stop at
  // the first gap.
  group.idJob1 = 4, group.idJob3 = 9;
  ASSERT_TRUE(JobGroupType(group));
  EXPECT_EQ(JobGroupType(group)->key, 3);
  EXPECT_EQ(JobGroupType(group)->count, 2);
  EXPECT_EQ(JobGroupSize(group), 2);
}

TEST_F(RowReadersTest, TalentsTechnologyAndTraits) {
  TalentDataClass talent;
  talent.tupoAtts = "10|20|30|40|50";
  // The index into the five values is the level divided by 5, rounded down and held at the last
  // one: 19 / 5 gives index 3 and 40, while 31 / 5 would give 6 and stays at 50.
  const std::pair<int, float> breaks[] = {{4, 10}, {5, 20}, {19, 40}, {20, 50}, {31, 50}};
  for (auto [level, bonus] : breaks) EXPECT_FLOAT_EQ(TalentBreakThroughBonus(talent, level), bonus) << level;
  // Anything but five values counts as no bonus, and the empty-log check further down covers this
  // case too.
  talent.tupoAtts = "1|2|3|4";
  EXPECT_FLOAT_EQ(TalentBreakThroughBonus(talent, 10), 0.0f);

  talent.tupoAtts = "0|0|0|0|0";
  talent.attID_main = 1, talent._att = "0.5", talent.starAddAtts = "0.1|0.2";
  talent.attID_2 = 2, talent._att_2 = 0.25f;
  talent.attID_3 = 3, talent._att_3 = 0, talent._oneLvAtt_3 = 1;
  std::map<int, float> bonuses;
  // At star 2 the main attribute is 0.5 + 0.2 from the second star value, and the break-through
  // part is 0.
  AddTalentBonuses(talent, 5, 2, true, bonuses);
  EXPECT_FLOAT_EQ(bonuses[1], 0.7f);
  EXPECT_FLOAT_EQ(bonuses[2], 0.25f);
  // Looking the key up with [] would insert it, so absence is tested with count.
  EXPECT_EQ(bonuses.count(3), 0u) << "_att_3 of 0 adds nothing whatever the level";

  bonuses.clear();
  talent._att_3 = 2, talent.starAddAtts_3 = "5";
  AddTalentBonuses(talent, 4, 1, false, bonuses);
  EXPECT_EQ(bonuses.size(), 1u) << "a hero without the talent recommended gets only the third attribute";
  // The parts are the base 2, three levels above the first at 1 each, and 5 for star 1.
  EXPECT_FLOAT_EQ(bonuses[3], 2 + 3 + 5);
  EXPECT_TRUE(LogSink::Get().Lines().empty());
  EXPECT_FLOAT_EQ(TalentStarValue("5", 2), 0.0f);
  EXPECT_TRUE(LogSink::Get().Contains("请检查表格,无该星对应属性"));

  TechnologyDataClass node;
  // A word before the '|' picks a role or level condition, and a number there names a technology
  // line. Plain open means no condition.
  const std::pair<const char*, TechUnlock::Kind> factors[] = {{"open", TechUnlock::Kind::None},
                                                              {"Role|50", TechUnlock::Kind::Role},
                                                              {"Level|3", TechUnlock::Kind::Level},
                                                              {"2|100", TechUnlock::Kind::Technology}};
  for (auto [factor, kind] : factors) {
    node.factor = factor;
    EXPECT_EQ(ParseTechFactor(node).kind, kind) << factor;
  }
  // The loop leaves the last factor, 2|100, in node.
  EXPECT_EQ(ParseTechFactor(node).line, 2);
  EXPECT_EQ(ParseTechFactor(node).level, 100);

  TraitsDataClass t0, t1, t2;
  t0._skillD = 15, t0._float = 1;
  t1._skillD = 15, t1._float = 2;
  t2._skillD = 4, t2._float = 0.5f;
  auto traits = MakeTable<TraitsDataClassTable>({t0, t1, t2});
  // The list holds row numbers, and rows with the same _skillD add up: 1 + 2 for key 15.
  auto sum = TraitsBonus(traits, {0, 1, 2});
  EXPECT_FLOAT_EQ(sum[15], 3.0f);
  EXPECT_FLOAT_EQ(sum[4], 0.5f);
}

TEST_F(RowReadersTest, ConstantsStoreAndTasks) {
  std::vector<MyDataClass> rows(67);
  rows[11]._count = 300.75f;
  auto constants = MakeTable<MyDataClassTable>(rows);
  // HeroLevelCap reads row 11, and the integer form drops the fraction instead of rounding 300.75
  // up.
  EXPECT_EQ(ConstantInt(constants, ConstantRow::HeroLevelCap), 300);
  EXPECT_FLOAT_EQ(ConstantValue(constants, ConstantRow::HeroLevelCap), 300.75f);

  struct Bonus {
    int variant, difficulty, first;  // first -1: no bonus
  };
  // The result is three rows in sequence, so first 27 means 27, 28 and 29. The same difficulty can
  // mean different rows in different variants, and difficulty 1 gives nothing in 40000 but has
  // rows in 40100.
  const Bonus bonuses[] = {{40000, 1, -1}, {40000, 2, 27}, {40000, 3, 30}, {40000, 4, -1}, {39000, 2, 27},
                           {40100, 1, 33}, {40200, 1, 42}, {40200, 2, 45}, {40200, 0, 48}, {40300, 5, 57},
                           {40400, 1, -1}};
  for (const Bonus& b : bonuses) {
    SCOPED_TRACE(std::to_string(b.variant) + "/" + std::to_string(b.difficulty));
    auto r = ModeBonusRows(b.variant, b.difficulty);
    if (b.first < 0) {
      EXPECT_FALSE(r);
    } else {
      ASSERT_TRUE(r);
      EXPECT_EQ(*r, (std::array<int, 3>{b.first, b.first + 1, b.first + 2}));
    }
  }
  // Up to layer 100 a row covers 20 layers and the multiplier is the position inside it, so layer
  // 41 is row 62 with 1. From 101 on row 65 stays and the multiplier keeps growing, to 50 at layer
  // 150.
  const std::array<int, 3> bands[] = {{1, 60, 1}, {20, 60, 20}, {21, 61, 1}, {40, 61, 20}, {41, 62, 1},
                                      {100, 64, 20}, {101, 65, 1}, {150, 65, 50}};
  for (auto [layer, row, multiplier] : bands) {
    EXPECT_EQ(SeasonBandForLayer(layer).row, row) << layer;
    EXPECT_EQ(SeasonBandForLayer(layer).multiplier, multiplier) << layer;
  }
  MyDataClass band;
  band.rankItem1 = "0";
  EXPECT_FALSE(RankRewardShown(band));
  band.rankItem1 = "20|100";
  EXPECT_TRUE(RankRewardShown(band));

  StoreItemDataClass slot;
  // A slot with no linkageID belongs to no chain, so callers get an empty optional.
  EXPECT_FALSE(ParseLinkage(slot));
  slot.linkageID = "newbie=2";
  ASSERT_TRUE(ParseLinkage(slot));
  EXPECT_EQ(ParseLinkage(slot)->chain, "newbie");
  EXPECT_EQ(ParseLinkage(slot)->step, 2);

  TaskDataClass task;
  task.type = TaskType::roleLevelTo;
  task.id = "replace";
  // The key joins the number of the task type, 4 for roleLevelTo, and the id, so renumbering the
  // enumeration would change the keys.
  EXPECT_EQ(TaskProgressKey(task), "4=replace");
  EXPECT_TRUE(TaskKeepsHighest(task));
}

}  // namespace
