#include <gtest/gtest.h>

#include <functional>

#include "battle/heroes/tests/SkillFixture.h"
#include "engine/core/Log.h"

namespace {

using heroes_testing::SkillTest;
constexpr int kGuardian = 0;  // own triggers 1, 2, 20; transfer At1 "1|=2|=20"

class SkillLoadingTest : public SkillTest {
 protected:
  // Replaces a row of the hero table and the started hero's copy of it.
  void HeroRow(TankAI* hero, const std::function<void(TankDataClass&)>& change) {
    TankDataClass row = (*save_->dataTankM)[hero->chKey];
    change(row);
    save_->dataTankM->Set(hero->chKey, row);
    hero->receivedTankData = row;
  }
  std::vector<int> Ids(TankAI* hero) { return {hero->_triggerID1, hero->_triggerID2, hero->_triggerID3}; }
};

TEST_F(SkillLoadingTest, TransferEntriesNameTheirTables) {
  TankAI* hero = Started(kGuardian);
  ASSERT_NE(hero, nullptr);
  struct Case {
    const char* entry;
    int slot;
    bool found;
    std::string name;  // the row's name
    int id;
  };
  const SkillTriggerDataClass main12 = (*save_->dataSkillTriggerM)[12];
  const SkillTriggerDataClass transfer7 = (*save_->dataSkillTriggerTansfer)[7];
  const Case cases[] = {
      {"=12", 2, true, main12.name, 12},
      {"7", 1, true, transfer7.name, 7},
      {" = 1 2", 3, true, main12.name, 12},
      {"x", 1, false, "", 0},
      {"", 1, false, "", 0},
      {"=", 2, false, "", 0},
      {"-3", 3, false, "", 0},
      {"40000", 1, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    hero->_triggerID1 = hero->_triggerID2 = hero->_triggerID3 = -1;
    const auto row = hero->GetDataSkillDataClass(c.entry, c.slot);
    ASSERT_EQ(row.has_value(), c.found);
    std::vector<int> want = {-1, -1, -1};
    if (c.found) {
      EXPECT_EQ(row->name, c.name);
      want[static_cast<std::size_t>(c.slot - 1)] = c.id;
    }
    EXPECT_EQ(Ids(hero), want);
  }
}

TEST_F(SkillLoadingTest, OwnTransferAndBadTransfer) {
  TankAI* hero = Started(kGuardian);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2, 20}));
  EXPECT_EQ(hero->t1TriggerIs, TriggerIs::attacking);
  EXPECT_EQ(hero->t2TriggerIs, TriggerIs::timeEvery);
  EXPECT_EQ(hero->t3TriggerIs, TriggerIs::attackingAlwaysBuff);
  EXPECT_EQ(hero->callSkillIDList, std::vector<int>{1});
  EXPECT_FLOAT_EQ(hero->_id1Prob, 0.2f);
  EXPECT_EQ(hero->_id2Prob, 0);
  EXPECT_FLOAT_EQ(hero->t2_MaxTime, 10);
  EXPECT_EQ(hero->t1_atkCMax, 99);

  // Transfer "1|=2|=20": transfer row 1 in slot 1, main rows 2 and 20.
  save_->dic_ChKey_tansfer[hero->chKey] = "At1";
  hero->AWGetSkillTriggerData();
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2, 20}));
  EXPECT_FLOAT_EQ(hero->_id1Prob, (*save_->dataSkillTriggerTansfer)[1]._tiFloat);

  // A transfer entry that is no number: logged with hero, step and entry; the own ids load.
  HeroRow(hero, [](TankDataClass& r) { r.At1 = "=3|x|=4"; });
  Log().Clear();
  hero->AWGetSkillTriggerData();
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2, 20}));
  EXPECT_EQ(Log().Count("hero " + std::to_string(hero->chKey) + " transfer step At1 entry \"x\""), 1u);

  // A transfer step without usable steps.
  HeroRow(hero, [](TankDataClass& r) { r.At1 = "0"; });
  Log().Clear();
  hero->AWGetSkillTriggerData();
  EXPECT_TRUE(Log().Contains("该角色专精过，但该角色对应专精表格中无数据"));
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2, 20}));

  // An own id out of range leaves its slot empty.
  save_->dic_ChKey_tansfer.Remove(hero->chKey);
  HeroRow(hero, [](TankDataClass& r) { r.trigger2_ID = 70000; });
  hero->AWGetSkillTriggerData();
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 0, 20}));
}

TEST_F(SkillLoadingTest, ReloadReplacesCandidatesAndKeepsCounters) {
  TankAI* hero = Started(kGuardian);
  ASSERT_NE(hero, nullptr);
  HeroRow(hero, [](TankDataClass& r) {
    r.trigger2_ID = 6;  // headshot: attacking 0.25
    r.At1 = "=1|=2|=20";
  });
  hero->AWGetSkillTriggerData();
  ASSERT_EQ(hero->callSkillIDList, (std::vector<int>{1, 2}));
  hero->t1_atkCout = 2;
  hero->t2_nowTime = 1.5f;
  hero->_noSkill1_BoaDi = 30;

  // The transfer turns slot 2 into a timed slot: no candidate, and its chance leaves s.
  save_->dic_ChKey_tansfer[hero->chKey] = "At1";
  hero->AWGetSkillTriggerData();
  EXPECT_EQ(hero->callSkillIDList, std::vector<int>{1});
  EXPECT_EQ(hero->_id2Prob, 0);
  EXPECT_EQ(hero->t1_atkCout, 2);
  EXPECT_FLOAT_EQ(hero->t2_nowTime, 1.5f);
  EXPECT_EQ(hero->_noSkill1_BoaDi, 30);
  hero->_upTriSkillPer = hero->_addTriSkillPer = 0;
  hero->_noSkill1_BoaDi = 0;
  Script({0, 999});
  EXPECT_FALSE(hero->CallSkillAndID());
  EXPECT_EQ(hero->_noSkill1_BoaDi, 72);  // s = 0.2 alone: base 300
}

TEST_F(SkillLoadingTest, AlwaysSlotsReleaseOncePerLoadAsLasting) {
  TankAI* hero = Started(kGuardian);
  ASSERT_NE(hero, nullptr);
  PassiveTypes(0.1f, 0);
  SkillTriggerDataClass always = (*save_->dataSkillTriggerM)[13];
  ASSERT_EQ(always.triggerIs, TriggerIs::always);
  always.pID1 = 102;  // proc bonus, added with every application
  always.pID2 = 14;   // defence buff with its duration
  always.pID1duration = always.pID2duration = 5;
  save_->dataSkillTriggerM->Set(13, always);
  HeroRow(hero, [](TankDataClass& r) { r.trigger3_ID = 13; });
  hero->_buff_addBuffDuration = 0.5f;
  const float proc = hero->_upTriSkillPer;
  hero->AWGetSkillTriggerData();
  EXPECT_NEAR(hero->_upTriSkillPer, proc + 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(hero->buff_defenUP_Duration, 99);
  EXPECT_EQ(hero->buff_defenUP_Per, 0);  // a shot value, gone after the shot
  hero->AWGetSkillTriggerData();
  EXPECT_NEAR(hero->_upTriSkillPer, proc + 0.2f, 1e-6f);
}

TEST_F(SkillLoadingTest, LoaderWaitsForTheBulletLoggingOnce) {
  TankAI* hero = Started(kGuardian);
  ASSERT_NE(hero, nullptr);
  const auto bullet = hero->bullet;
  hero->bullet = {};
  hero->_triggerID1 = 0;
  Log().Clear();
  hero->AWGetSkillTriggerData();
  Frames(5);
  EXPECT_EQ(hero->_triggerID1, 0);
  hero->AWGetSkillTriggerData();  // a second start replaces the waiting one
  Frames(5);
  EXPECT_EQ(Log().Count("bullet == null yield return null"), 1u);
  hero->bullet = bullet;
  Frames(1);
  EXPECT_EQ(hero->_triggerID1, 1);
}

}  // namespace
