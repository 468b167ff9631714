/*
 * Pins the arithmetic by which SaveManager turns table texts, levels, stars and copies into
 * attributes. SetUp builds small tables in memory: three heroes of different quality and damage
 * kind, a constants table and two talents. The expected numbers follow from those texts, so a
 * change there moves results in several tests. Tests write progress straight into the maps of s_
 * and then call the rule; where a malformed text is refused, they also look for the log line. The
 * group-target test needs no tables and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using engine::LogSink;

class SaveManagerGrowthTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    MakeBundleManager(false);
    s_ = SaveManager::EnsureHolder();

    // Hero 0: physical, Q1; hero 1: elemental, Q4; hero 2: both, Q0, short texts.
    TankDataClass physical;
    physical.quality = Quality::Q1;
    physical.zhu = ZhuDamage::WuLi;
    // Level texts hold five values, technology texts ten, star texts nine and soul texts three.
    // Rising values show which entry a rule picked.
    physical.growing_Dmg_Q4 = "1|2|3|4|5";
    physical.growing_Hp_Q4 = "10|20|30|40|50";
    physical.growing_defenWL_Q4 = "0.5|0.5|0.5|0.5|0.5";
    physical.growing_defenYS_Q4 = "1|1|1|1|1";
    physical.growing_Hp_Tech = "1|1|1|1|1|1|1|1|1|1";
    physical.growing_Dmg_Tech = "1|2|3|4|5|6|7|8|9|10";
    physical.starUp_Dmg = "0.1|0.2|0.3|0.4|0.5|0.6|0.7|0.8|0.9";
    physical.starUp_Hp = "0.1|0.2|0.3|0.4|0.5|0.6|0.7|0.8|0.9";
    physical.starUp_defenWL = "0.01|0.02|0.03|0.04|0.05|0.06|0.07|0.08|0.09";
    // Left empty so that the star test can expect 0 for this one attribute.
    physical.starUp_defenYS = "";
    physical.soulLvUp_Dmg = "0.1|0.2|0.3";
    physical.soulLvUp_Hp = "1|2|3";
    physical.soulLvUp_defenWL = "1|2|3";
    physical.soulLvUp_defenYS = "1|2|3";
    // Three entries make a valid transfer step. The two in Bt1 and the "0" in At2 are the refused
    // forms in the transfer test.
    physical.At1 = "11|12|13";
    physical.Bt1 = "11|12";
    physical.At2 = "0";
    TankDataClass elemental = physical;
    elemental.quality = Quality::Q4;
    elemental.zhu = ZhuDamage::YuanSu;
    TankDataClass both = physical;
    both.quality = Quality::Q0;
    both.zhu = ZhuDamage::All;
    // Three values instead of five, so this hero's damage growth is refused while its health
    // growth still works.
    both.growing_Dmg_Q4 = "1|2|3";
    both.growing_Hp_Tech = "1|1|1";
    s_->dataTankM = Holder<TankDataClassObject>({physical, elemental, both});

    // Constants: row 11 holds the hero level cap.
    std::vector<MyDataClass> constants(12);
    constants[11]._count = 300;
    s_->dataMyM = Holder<MyDataClassObject>(constants);

    TalentDataClass talentQ0;
    talentQ0.quality = Quality::Q0;
    talentQ0.starAddAtts = "1|2|3|4|5";
    // Two values only, so that star 3 has no entry here.
    talentQ0.starAddAtts_3 = "0.5|0.6";
    TalentDataClass talentQ4 = talentQ0;
    talentQ4.quality = Quality::Q4;
    s_->dataTalent = Holder<TalentDataClassObject>({talentQ0, talentQ4});
  }

  TankDataClass Hero(int i) { return (*s_->dataTankM)[i]; }

  SaveManager* s_ = nullptr;
};

// The first band covers the 99 levels 1 to 99 and the later ones 100 levels each. Level 150 is 99
// x 1 + 51 x 2 = 201, and level 250 is 99 + 200 + 51 x 3 = 452. Zero and negative levels give 0.
TEST_F(SaveManagerGrowthTest, LevelGrowthSumsTheBandOfEveryLevel) {
  struct Case {
    int level;
    float expect;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {99, 99}, {100, 101}, {150, 99 + 51 * 2}, {250, 452}, {300, 99 + 200 + 300 + 4}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(s_->GetRoleLevelUpFloat(c.level, "1|2|3|4|5"), c.expect) << c.level;
  EXPECT_FLOAT_EQ(s_->GetRoleLevelUpFloat(10, ""), 0);
  // An empty text and a text with the wrong number of values log different messages, though both
  // give 0.
  EXPECT_TRUE(LogSink::Get().Contains("该角色的成长幅度未填写!!!"));
  EXPECT_FLOAT_EQ(s_->GetRoleLevelUpFloat(10, "1|2|3"), 0);
  EXPECT_TRUE(LogSink::Get().Contains("该角色的成长幅度未填写5个值"));
  // One rule for every reader of the hero row, past the last band as well.
  for (int level : {1, 99, 100, 499, 500, 501, 650, 5000}) {
    EXPECT_FLOAT_EQ(s_->GetRoleLevelUpFloat(level, "1|2|3|4|5"), LevelGrowthGain("1|2|3|4|5", level)) << level;
    EXPECT_FLOAT_EQ(s_->GetRoleTechLevelUpFloat(level, "1|2|3|4|5|6|7|8|9|10"),
                    TechGrowthGain("1|2|3|4|5|6|7|8|9|10", level))
        << level;
  }
  // The full sum is 99 + 200 + 300 + 400 + 500 = 1499; level 500 adds nothing to it.
  EXPECT_FLOAT_EQ(s_->GetRoleLevelUpFloat(500, "1|2|3|4|5"), 1499) << "the bands end at 499";
}

TEST_F(SaveManagerGrowthTest, LevelResultFollowsTheDamageKindAndTheLevelCap) {
  auto att = s_->AWGetLevelUpAtt(Hero(0), 100, 4);
  // The damage kind decides which of the two damage entries gets the gain; the other stays 0. Hero
  // 1 below is the reverse case.
  EXPECT_FLOAT_EQ(att.at("damageWL"), 101);
  EXPECT_FLOAT_EQ(att.at("damageYS"), 0);
  // Level 100 is one level into the second band, so health is 990 + 20 = 1010. The defence texts
  // repeat one value, so they come to level times value.
  EXPECT_FLOAT_EQ(att.at("hpUP"), 99 * 10 + 20);
  EXPECT_FLOAT_EQ(att.at("defenWLUP"), 50);
  EXPECT_FLOAT_EQ(att.at("defenYSUP"), 100);

  att = s_->AWGetLevelUpAtt(Hero(1), 100, 0);
  EXPECT_FLOAT_EQ(att.at("damageWL"), 0);
  EXPECT_FLOAT_EQ(att.at("damageYS"), 101);

  att = s_->AWGetLevelUpAtt(Hero(0), 301, 0);  // above the cap of 300: level 1
  EXPECT_FLOAT_EQ(att.at("damageWL"), 1);

  att = s_->AWGetLevelUpAtt(Hero(2), 50, 0);  // both kinds, but a short damage text
  EXPECT_FLOAT_EQ(att.at("damageWL"), 0);
  EXPECT_FLOAT_EQ(att.at("damageYS"), 0);
  // A refused text zeroes its own attribute and leaves the others: 50 x 10 = 500.
  EXPECT_FLOAT_EQ(att.at("hpUP"), 500);
}

// Ten bands of 300 levels, the first being 1 to 300. Past level 3000 the sum stops growing, so
// 3500 still gives 3000.
TEST_F(SaveManagerGrowthTest, TechnologyGrowthGoesInBandsOfThreeHundred) {
  const std::string ones = "1|1|1|1|1|1|1|1|1|1";
  struct Case {
    int level;
    float expect;
  } cases[] = {{0, 0}, {1, 1}, {300, 300}, {301, 301}, {3000, 3000}, {3500, 3000}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(s_->GetRoleTechLevelUpFloat(c.level, ones), c.expect) << c.level;
  EXPECT_FLOAT_EQ(s_->GetRoleTechLevelUpFloat(50, "1|1|1"), 0);

  const std::string rising = "1|2|3|4|5|6|7|8|9|10";
  // The value is that of the next level up: at 299 the step to 300 is still in the first band, and
  // at 300 the step to 301 is in the second.
  EXPECT_FLOAT_EQ(s_->GetTechLevelUpNowOneAtt(299, rising), 1);
  EXPECT_FLOAT_EQ(s_->GetTechLevelUpNowOneAtt(300, rising), 2);
  EXPECT_FLOAT_EQ(s_->GetTechLevelUpNowOneAtt(10, "1|2"), 0);
  EXPECT_TRUE(LogSink::Get().Contains("该角色的成长幅度未填写10个值"));

  s_->dic_TechnologyLine_Level[1] = 301;
  s_->dic_TechnologyLine_Level[2] = 600;
  auto att = s_->AWGetTechLevelUpAtt(Hero(0));
  EXPECT_EQ(att.size(), 3u);
  EXPECT_FLOAT_EQ(att.at("hpUP"), 301);
  EXPECT_FLOAT_EQ(att.at("damageWL"), 300 * 1 + 300 * 2);
  EXPECT_FLOAT_EQ(att.at("damageYS"), 0);
}

TEST_F(SaveManagerGrowthTest, StarAndSoulGrowth) {
  // A star picks one entry and does not sum them: star 5 gives 0.5, not 1.5. Star 999 reads the
  // ninth entry, 12 falls back to the first, and 0 gives nothing.
  struct Case {
    int star;
    float dmg;
  } cases[] = {{1, 0.1f}, {5, 0.5f}, {9, 0.9f}, {999, 0.9f}, {12, 0.1f}, {0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(s_->AWGetStarUpAtt(Hero(0), c.star).at("damageWL"), c.dmg) << c.star;
  EXPECT_FLOAT_EQ(s_->AWGetStarUpAtt(Hero(0), 3).at("defenYSUP"), 0);  // empty text
  // Star 4 lies past the end of a text with two values, which gives 0 and a log line.
  EXPECT_FLOAT_EQ(s_->GetRoleStarUpFloat(4, "1|2"), 0);
  EXPECT_TRUE(LogSink::Get().Contains("该角色没有填4的成长值"));

  EXPECT_FLOAT_EQ(s_->AWGetSoulAtt(Hero(0), 0).at("hpUP"), 0);  // no soul level
  s_->dic_ChKey_SoulLevel[0] = 5;                                // read as 3
  EXPECT_FLOAT_EQ(s_->AWGetSoulAtt(Hero(0), 0).at("hpUP"), 3);
  s_->dic_ChKey_SoulLevel[0] = 1;
  EXPECT_FLOAT_EQ(s_->AWGetSoulAtt(Hero(0), 0).at("damageWL"), 0.1f);
}

TEST_F(SaveManagerGrowthTest, SeasonModeZeroesLevelStarAndSoulButNotTechnology) {
  s_->levelMode = LevelMode::Season;
  s_->dic_ChKey_SoulLevel[0] = 2;
  s_->dic_TechnologyLine_Level[1] = 10;
  for (const auto& att : {s_->AWGetLevelUpAtt(Hero(0), 50, 0), s_->AWGetStarUpAtt(Hero(0), 5),
                          s_->AWGetSoulAtt(Hero(0), 0)}) {
    // Compares whole maps, so the set of keys must match the neutral result as well as the values.
    EXPECT_EQ(att, SaveManager::NULLDic());
  }
  EXPECT_FLOAT_EQ(s_->AWGetTechLevelUpAtt(Hero(0)).at("hpUP"), 10);
}

TEST_F(SaveManagerGrowthTest, QualityDefaultsAndDuplicates) {
  s_->dic_ChKey_SoulLevel[0] = 1;  // Q1 with soul shows as Q3
  s_->dic_ChKey_SoulLevel[1] = 1;  // Q4 stays Q4
  EXPECT_EQ(s_->GetTankQuality(0), 3);
  EXPECT_EQ(s_->GetTankQuality(1), 4);
  EXPECT_EQ(s_->GetTankQuality(2), 0);

  // Hero 7 has no records, so these are the defaults: level and star 1, chips and soul 0.
  EXPECT_EQ(s_->Get_ChKey_Level(7), 1);
  EXPECT_EQ(s_->Get_ChKey_Star(7), 1);
  EXPECT_EQ(s_->Get_ChKey_StarChips(7), 0);
  EXPECT_EQ(s_->GetSoulLevel(7), 0);
  EXPECT_TRUE(s_->Get_ChKey_TraitsID(7).empty());
  // The getter above must not create an entry while reading.
  EXPECT_FALSE(s_->dic_ChKey_TraitsID.contains(7));

  // Star 9 and soul level 3 are the tops, matching the nine and three values in the growth texts.
  s_->dic_ChKey_Star[0] = 9;
  s_->dic_ChKey_SoulLevel[0] = 3;
  EXPECT_TRUE(s_->B_FullStar(0));
  EXPECT_TRUE(s_->B_FullSoul(0));
  EXPECT_FALSE(s_->B_FullStar(2));
  EXPECT_EQ(s_->GetFullStarItem(0), 2000);
  EXPECT_EQ(s_->GetFullStarItem(1), 15000);
  EXPECT_EQ(s_->GetFullStarItem(2), 500);
  EXPECT_EQ(s_->SoulSublimeNeed(0), 4000);
  EXPECT_EQ(s_->SoulSublimeNeed(1), 60);
  EXPECT_EQ(s_->SoulSublimeNeed(2), 5000);
  EXPECT_EQ(SaveManager::GiveSoul(), 10);

  // Amounts add up per hero, while adding the same trait twice below stores it once.
  s_->AddSoul(2, 10);
  s_->AddSoul(2, 5);
  EXPECT_EQ(s_->RemainSoul(2), 15);
  EXPECT_EQ(s_->RemainSoul(1), 0);

  s_->Add_ChKey_TraitsID(2, 4);
  s_->Add_ChKey_TraitsID(2, 4);
  s_->Add_ChKey_TraitsID(2, 6);
  EXPECT_EQ(s_->Get_ChKey_TraitsID(2), (std::vector<int>{4, 6}));
}

TEST_F(SaveManagerGrowthTest, PassiveSkillStarBonus) {
  PassiveSkillDataClass grows;
  grows.levelAdd = true;
  // Leaves levelAdd at its default, which has to be off: the last row expects no bonus even at
  // star 9.
  PassiveSkillDataClass fixed;
  struct Case {
    const PassiveSkillDataClass* row;
    int star;
    float f;
    int i;
    float expectF;
    float expectI;
  } cases[] = {
      {&grows, 5, 0.5f, 7, 0.6f, 8},   // 7 x 1.2 = 8.4, cut to 8
      {&grows, 2, 0.5f, 7, 0.5f, 7},   // below star 3: no bonus
      {&grows, 7, 1.0f, 10, 1.5f, 15},
      {&grows, 999, 1.0f, 3, 2.0f, 6},
      {&fixed, 9, 0.5f, 7, 0.5f, 7},
  };
  // The rows give a factor of 1.2 at star 5, 1.5 at star 7 and 2 at 999. The whole-number effect
  // is cut after multiplying, not rounded.
  for (const Case& c : cases) {
    auto r = s_->FromeStarSkillUp(*c.row, c.star, c.f, c.i);
    EXPECT_NEAR(r.at("_float"), c.expectF, 1e-5) << c.star;
    EXPECT_FLOAT_EQ(r.at("_int"), c.expectI) << c.star;
  }
  // A negative effect shrinks and stays at or below zero.
  const float shrunk = s_->FromeStarSkillUp(grows, 9, -0.5f, 0).at("_float");
  EXPECT_LE(shrunk, 0);
  EXPECT_GT(shrunk, -0.5f);
}

TEST_F(SaveManagerGrowthTest, TalentStarsFromCopies) {
  // The copies are totals. In quality 0, 28 reach star 4, and the 32 of the last step make 60 for
  // star 5. In quality 4, 15 are enough for star 5, which 999 does not pass.
  struct Case {
    int chips;
    int quality;
    int star;
  } cases[] = {{0, 0, 1}, {3, 0, 1}, {4, 0, 2}, {27, 0, 3}, {28, 0, 4}, {60, 2, 5},
               {5, 3, 2}, {6, 3, 3}, {0, 4, 1}, {1, 4, 2}, {15, 4, 5}, {999, 4, 5}};
  for (const Case& c : cases) EXPECT_EQ(SaveManager::_ChipToTalentStar(c.chips, c.quality), c.star) << c.chips;

  // These are the copies for one step, not the total so far. Star 1 needs none, and star 7 asks
  // the same 32 as the step to star 5.
  struct Need {
    int star;
    int quality;
    int chips;
  } needs[] = {{1, 0, 0}, {2, 0, 4}, {5, 1, 32}, {7, 2, 32}, {3, 3, 4}, {5, 4, 8}};
  for (const Need& n : needs) EXPECT_EQ(SaveManager::_TalentStarNeedChip(n.star, n.quality), n.chips) << n.star;

  EXPECT_EQ(s_->_TalentStar(0), 1);  // no copies recorded
  s_->dic_TalentLine_Chip[1] = 3;
  // Talent 1 is the quality 4 row, where 3 copies are enough for star 3. In quality 0 they would
  // leave it at star 1.
  EXPECT_EQ(s_->_TalentStar(1), 3);
  EXPECT_EQ(s_->_HaveTalentChip(1), 3);
  // The last argument picks the text: true reads starAddAtts, false reads starAddAtts_3.
  EXPECT_FLOAT_EQ(s_->_TalentStarAddAtt(0, 3, true), 3);
  EXPECT_FLOAT_EQ(s_->_TalentStarAddAtt(0, 2, false), 0.6f);
  EXPECT_FLOAT_EQ(s_->_TalentStarAddAtt(0, 3, false), 0);
  EXPECT_TRUE(LogSink::Get().Contains("请检查表格,无该星对应属性"));
}

TEST_F(SaveManagerGrowthTest, TransferStepsNeedExactlyThreeEntries) {
  EXPECT_EQ(s_->GetTansferList(0, "At1"), (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_FALSE(s_->GetTansferList(0, "At2").has_value());  // "0"
  EXPECT_FALSE(s_->GetTansferList(0, "At3").has_value());  // empty
  EXPECT_FALSE(s_->GetTansferList(0, "Ct1").has_value());  // no such column
  // Two entries are a mistake in the table, so this refusal is logged with hero key and step name.
  EXPECT_FALSE(s_->GetTansferList(0, "Bt1").has_value());
  EXPECT_TRUE(LogSink::Get().Contains("该角色的dataTank表中转职数据填写错误，必须填写3个，目前少了或多了  chKey：0，转职ID：Bt1"));
}

// A target can limit the camp, the class or both, and the pairs differ in one point: A_teHuo takes
// teHuo of camp A but not of camp B. All takes any camp listed here, and AllEnemy leaves out camp
// A.
TEST(SaveManagerGroupSkills, GroTargetFactorPicksCampAndClass) {
  struct Case {
    GroTarget target;
    Camp camp;
    Job job;
    bool reached;
  } cases[] = {
      {GroTarget::All, Camp::C, Job::zhiYi, true},
      {GroTarget::AllEnemy, Camp::A, Job::zhanDun, false},
      {GroTarget::All_A, Camp::A, Job::sheJu, true},
      {GroTarget::All_B, Camp::A, Job::sheJu, false},
      {GroTarget::A_yuancheng, Camp::A, Job::sheQiang, true},
      {GroTarget::A_yuancheng, Camp::A, Job::zhanJian, false},
      {GroTarget::All_yuancheng, Camp::D, Job::zhiBu, true},
      {GroTarget::B_jinzhan, Camp::B, Job::zhanDun, true},
      {GroTarget::All_jinzhan, Camp::C, Job::teHuo, false},
      {GroTarget::A_teHuo, Camp::A, Job::teHuo, true},
      {GroTarget::A_teHuo, Camp::B, Job::teHuo, false},
      {GroTarget::B_zhiBu, Camp::B, Job::zhiBu, true},
      {GroTarget::B_zhiBu, Camp::B, Job::zhiYi, false},
  };
  // The streamed number is the enum value of the target, which tells the failing row.
  for (const Case& c : cases)
    EXPECT_EQ(SaveManager::GroTargetFactor(c.target, c.camp, c.job), c.reached) << static_cast<int>(c.target);
}

TEST_F(SaveManagerGrowthTest, RulesFailCleanlyWithoutTheirTable) {
  s_->dataTankM.reset();
  s_->dataTalent.reset();
  // With no copies recorded the star is 1, so some are set to make the talent's quality matter.
  s_->dic_TalentLine_Chip[0] = 5;
  // A missing table has to end in this exception, not in a default that looks like a real value.
  EXPECT_THROW(s_->GetTankQuality(0), engine::NullReferenceException);
  EXPECT_THROW(s_->GetTansferList(0, "At1"), engine::NullReferenceException);
  EXPECT_THROW(s_->_TalentStar(0), engine::NullReferenceException);
  EXPECT_THROW(s_->SavedHeroStoreWeaponData(0), engine::NullReferenceException);
}

TEST_F(SaveManagerGrowthTest, ClassOrderIsTheDisplayOrder) {
  // Fills jobList, which is dereferenced in the comparison. The vectors are compared in order, so
  // a moved class fails as well as a missing one.
  s_->GetJobList();
  EXPECT_EQ(*s_->jobList, (std::vector<Job>{Job::zhanDun, Job::zhanJian, Job::sheJu, Job::sheQiang, Job::teBing,
                                             Job::teHuo, Job::zhiBu, Job::zhiYi}));
}

}  // namespace
}  // namespace state_testing
