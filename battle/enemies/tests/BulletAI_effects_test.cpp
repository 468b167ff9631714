/*
 * Pins down how a projectile's effect parameters turn into calls on the unit it hits.
 * RecordingEnemy and RecordingHero override the entry points to write a text line instead of
 * applying anything; the tests set fields on a bare BulletAI, call SetDeBuff or SetBuff directly
 * and compare the lines in order. No projectile flies and no time is stepped. Names, order and
 * scaled durations are all part of the comparison, so a new or moved call in BulletAI has to be
 * entered in the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/tests/EnemyFixture.h"
#include "engine/core/Random.h"

namespace enemies_testing {
namespace {

// std::to_string prints six decimals, so 2.3f becomes 2.300000. Expected values go through F as
// well, which makes a rounding difference in the sixth decimal a failure.
std::string F(float v) { return std::to_string(v); }

// An enemy that records the entries a projectile calls, with their arguments.
class RecordingEnemy : public EnemyAI {
 public:
  using EnemyAI::BoomMe;
  std::vector<std::string> calls;
  // Records without touching the enemy: neither the slow nor its flags change, so later branches
  // see the state the test set up.
  void SetSlow(float p, float d, bool f) override { calls.push_back("SetSlow " + F(p) + " " + F(d) + (f ? " freeze" : "")); }
  void SetFlying() override { calls.push_back("SetFlying"); }
  void Call_JituiAtk(engine::Transform*, float s, float dis) override { calls.push_back("Jitui " + F(s) + " " + F(dis)); }
  void Call_DeBuff_ChuanSong() override { calls.push_back("ChuanSong"); }
  void Call_DeBuff_Burning(float dmg, float d, float boom, int) override {
    calls.push_back("Burning " + F(dmg) + " " + F(d) + " " + F(boom));
  }
  // Unnamed arguments are left out of the line, so a change in them passes unnoticed here; the
  // same holds wherever a parameter has no name.
  void Call_DeBuff_Corrosion(float per, float, float d, int) override { calls.push_back("Corrosion " + F(per) + " " + F(d)); }
  void Call_DeBuff_DU(float per, float d, float, int type, int, float) override {
    calls.push_back("DU " + F(per) + " " + F(d) + " " + std::to_string(type));
  }
  void Call_DeBuff_TimeSetDamage(float, float d, int) override { calls.push_back("TimeSetDamage " + F(d)); }
  void Call_DeBuff_KaiTangYJ(float, float d) override { calls.push_back("KaiTang " + F(d)); }
  void Call_DeBuff_PaoZiYJ(float, float d, float, float) override { calls.push_back("PaoZi " + F(d)); }
  void Call_Debuff_LianHuanBaoSet(float, float) override { calls.push_back("LianHuanBaoSet"); }
  void DeBuff_Thunder(float f, float, TankAI*) override { calls.push_back("Thunder " + F(f)); }
  // Overriding one BoomMe would hide any other overload of the name in this class; the
  // using-declaration at the top keeps the base ones reachable.
  void BoomMe(float, float range, const std::string& path) override { calls.push_back("BoomMe " + F(range) + " " + path); }
  void Call_DeBuff_DownDamage(float p, float d) override { calls.push_back("DownDamage " + F(p) + " " + F(d)); }
  void Call_DeBuff_DownDefenWL(float, float d, const std::string& key) override { calls.push_back("DownDefenWL " + F(d) + " " + key); }
  void Call_DeBuff_DownDefenYS(float, float d, const std::string& key) override { calls.push_back("DownDefenYS " + F(d) + " " + key); }
  void Call_DeBuff_DownDefenFuShiP(float, float d, const std::string& key) override {
    calls.push_back("DownFuShiP " + F(d) + " " + key);
  }
  void Call_DeBuff_DownDefenBurningP(float, float d, const std::string& key) override {
    calls.push_back("DownBurningP " + F(d) + " " + key);
  }
  void Call_DeBuff_LoseEye(float, float d) override { calls.push_back("LoseEye " + F(d)); }
  void Call_DeBuff_Silent(float d) override { calls.push_back("Silent " + F(d)); }
  void Call_DeBuff_DownHeal(float, float d) override { calls.push_back("DownHeal " + F(d)); }
};

// A hero that records the buff entries and answers the execute roll.
class RecordingHero : public TankAI {
 public:
  std::vector<std::string> calls;
  bool anSha10 = false, anSha5 = false;
  // The answers are plain switches, both false at first, so no execute succeeds unless a test asks
  // for it; the log shows which of the two rolls was made and in what order.
  bool TalentBuff_AnShaActive(bool per5F) override {
    calls.push_back(per5F ? "AnSha5F" : "AnSha10F");
    return per5F ? anSha5 : anSha10;
  }
  void Call_Buff_ForceTaunt() override { calls.push_back("ForceTaunt"); }
  // The type is kept in the line because three parameters share this entry: 0 for buff_defenUP, 1
  // for buff_defenWLUP, 2 for buff_defenYSUP.
  void Call_Buff_UpDefen(float per, float d, int type, const std::string& n) override {
    calls.push_back("UpDefen " + F(per) + " " + F(d) + " " + std::to_string(type) + " " + n);
  }
  void Call_Buff_UpCritDmg(float, float, const std::string& n) override { calls.push_back("UpCritDmg " + n); }
  void Call_Buff_UpDamage(float, float, const std::string& n) override { calls.push_back("UpDamage " + n); }
  void Call_Buff_UpCrit(float, float, const std::string& n) override { calls.push_back("UpCrit " + n); }
  void Call_Buff_WuDi(float d, int id) override { calls.push_back("WuDi " + F(d) + " " + std::to_string(id)); }
  void Call_Buff_UpDodge(float, float, int) override { calls.push_back("UpDodge"); }
  void Call_Buff_UpHp(float, float, int) override { calls.push_back("UpHp"); }
  void Call_Buff_ShieldAll(float, float, const std::string& n) override { calls.push_back("ShieldAll " + n); }
  void Call_Buff_UpHPRecover(float, float, const std::string& n) override { calls.push_back("UpHPRecover " + n); }
  void Call_Buff_Block(float, float, int) override { calls.push_back("Block"); }
  void Call_Buff_BushMine(float, int n) override { calls.push_back("BushMine " + std::to_string(n)); }
  void Call_Buff_UpSkillEFP(float, float, const std::string& n) override { calls.push_back("UpSkillEFP " + n); }
  void Call_Buff_UpCountDamage(int, int, const std::string& n) override { calls.push_back("UpCountDamage " + n); }
  void Call_Buff_WeakHalo(float d, float, const std::string& n) override { calls.push_back("WeakHalo " + F(d) + " " + n); }
  void Call_Sunmon_Robot(float, int type) override { calls.push_back("Robot " + std::to_string(type)); }
};

class BulletEffectsTest : public EnemyTest {
 protected:
  RecordingEnemy* Enemy() {
    auto* e = engine::GameObject::Create("recEnemy")->AddComponent<RecordingEnemy>();
    // Full hp of 1000 lets a test set a share directly: 0.25 means 250 hp.
    e->_hp = e->_allhp = 1000;
    return e;
  }
  BulletAI* Shot() {
    // Only the component's defaults are present, so a recorded call stems from a field the test
    // set.
    auto* go = engine::GameObject::Create("shot");
    return go->AddComponent<BulletAI>();
  }
  RecordingHero* Recorder(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<RecordingHero>();
  }
};

TEST_F(BulletEffectsTest, EveryDebuffParameterBecomesOneCallInOrder) {
  RecordingEnemy* e = Enemy();
  // The recorder's SetSlow leaves both flags alone, so an enemy that is already frozen and slowed
  // has to be set up by hand.
  e->b_freezStart = true;
  e->b_slowStart = true;
  BulletAI* b = Shot();
  b->tankAI = Recorder("shooter");
  b->_slowPercent = EnemyAI::kFreeze;
  b->buff_LianHuanSB_Per = 0.5f;
  b->_slowtime = 2;
  b->_buff_deBuffUp = 0.5f;
  b->b_zhuaBuWang = true;
  b->buff_zhuaBuWang_Duration = 1;
  b->_talentBuff_JinPao = 0.1f;
  b->_burningDamage = 5;
  b->_burningTime = 1;
  b->flyTrue = b->jituiTrue = b->debuff_chuansong = b->thunderTrue = true;
  b->buff_jituiStunTime = 1;
  b->_thunderFloat = 2;
  b->_downEnemyWLPer = 0.2f;
  b->_downDuration = 1;
  b->_talentBuff_JiSui = 1;
  b->_buff_slientEny = 1;
  b->_buff_downHeal = 0.3f;
  b->corrosionTrue_noLayer = b->poisoningTrue = true;
  b->debuff_corrosion_Duration = 1;
  b->debuff_downDefenWL_Per = b->debuff_downDefenYS_Per = b->debuff_loseEye_Per = 0.1f;
  b->debuff_downDefenWL_Duration = b->debuff_downDefenYS_Duration = b->debuff_loseEye_Dron = 1;
  b->_devBuff_MaiChongF1 = 1;
  b->_talentBuff_KaiTangYJ = b->buff_PaoZiYJ_Per = b->_talentBuff_ShenTouDJ = 0.1f;
  b->_talentBuff_ShuangYZ = 1;
  b->_talentBuff_JingZhunZJ = 2;
  b->_talentBuff_CiGu = 0.1f;
  // The three uniform draws: JiSui, silence, pulse.
  engine::Random::source().ScriptDrawsForTesting({0, 0, 0});
  // With draws of 0 the three chances succeed, which is why the second Thunder, Silent and BoomMe
  // lines are expected.
  b->SetDeBuff(e);
  // m is 1 plus the _buff_deBuffUp of 0.5. Many durations also carry a factor of 2.3: the first
  // freeze lasts 1.5 * 2 * 2.3 = 6.9. Others take one factor alone: the net lasts 1.5 * 1, and the
  // 13.8 of Silent has no m.
  const float m = 1.5f;
  // Keep the order of the factors when editing: floats near 20 lie about 0.000002 apart, so
  // another order can change the sixth decimal.
  const std::vector<std::string> want = {
      "LianHuanBaoSet",
      "SetSlow " + F(EnemyAI::kFreeze) + " " + F(m * 2 * 2.3f) + " freeze",
      "SetSlow " + F(EnemyAI::kNet) + " " + F(m * 1),
      "DownBurningP " + F(m * 13.8f) + " jinpao",
      "DownFuShiP " + F(m * 13.8f) + " jinpao",
      "Burning 5.000000 " + F(m * 1 * 2.3f) + " 0.000000",
      "SetFlying",
      "Jitui " + F(2.3f) + " 2.500000",
      "ChuanSong",
      "DownDamage 0.200000 " + F(m * 1 * 2.3f),
      "Thunder 2.000000",
      "Thunder 100.000000",
      "Silent " + F(13.8f),
      "DownHeal " + F(6.9f),
      "Corrosion 0.000000 " + F(m * 1 * 2.3f),
      "DU 0.000000 " + F(18.4f) + " 1",
      "DownDefenWL " + F(m * 1 * 2.3f) + " debuff_downDefenWL",
      "DownDefenYS " + F(m * 1 * 2.3f) + " debuff_downDefenYS",
      "LoseEye " + F(m * 1 * 2.3f),
      "BoomMe " + F(m * 3.5f) + " Effect/EF_hit_MaiChong",
      "KaiTang " + F(m * 12 * 2.3f),
      "PaoZi " + F(m * 8 * 2.3f),
      "DownDefenYS " + F(m * 6 * 2.3f) + " ShenTou",
      "SetSlow " + F(EnemyAI::kFreeze) + " " + F(m * 1 * 2.3f) + " freeze",
      "SetSlow 0.000000 " + F(m * 2),
      "TimeSetDamage " + F(m * 2 * 2.3f),
  };
  EXPECT_EQ(e->calls, want);
}

TEST_F(BulletEffectsTest, SlowDurationsAndTheExecuteRolls) {
  RecordingEnemy* e = Enemy();
  BulletAI* b = Shot();
  auto* shooter = Recorder("shooter");
  b->tankAI = shooter;
  b->_slowPercent = 0.5f;
  b->_slowtime = 2;
  // The share adds to 1: 2 * 2.3 * 1.5 = 6.9. With -1 it is ignored, leaving 2 * 2.3 = 4.6 rather
  // than 0.
  b->_buff_deBuffUp = 0.5f;
  b->SetDeBuff(e);
  ASSERT_EQ(e->calls.size(), 1u);
  EXPECT_EQ(e->calls[0], "SetSlow 0.500000 " + F(6.9f));
  b->_buff_deBuffUp = -1;
  e->calls.clear();
  b->SetDeBuff(e);
  EXPECT_EQ(e->calls[0], "SetSlow 0.500000 " + F(4.6f)) << "a share of 0 or below changes nothing";

  b->_slowPercent = 1;
  // The 0.5 is the share of _damageGo_CutOver lost on a won roll: 100 * 0.5 = 50, so 250 hp falls
  // to 200.
  b->_buff_sunsha_Per10F = b->_buff_sunsha_Per5F = 0.5f;
  b->_damageGo_CutOver = 100;
  struct Case {
    float hp;
    bool anSha10;
    std::vector<std::string> rolls;
    float lost;
  };
  // At 25% hp only the first roll is made; at 15% the second follows once the first has failed.
  for (const Case& c : {Case{0.25f, false, {"AnSha10F"}, 0}, Case{0.15f, false, {"AnSha10F", "AnSha5F"}, 0},
                        Case{0.25f, true, {"AnSha10F"}, 50}}) {
    e->_hp = c.hp * e->_allhp;
    // The hero is shared by the three cases, so its log and answers are set afresh before each.
    shooter->calls.clear();
    shooter->anSha10 = c.anSha10;
    shooter->anSha5 = false;
    const float hp = e->_hp;
    b->SetDeBuff(e);
    EXPECT_EQ(shooter->calls, c.rolls);
    EXPECT_FLOAT_EQ(hp - e->_hp, c.lost);
  }
}

TEST_F(BulletEffectsTest, EveryBuffParameterBecomesOneCallInOrderWithItsName) {
  RecordingHero* struck = Recorder("struck");
  BulletAI* b = Shot();
  auto* shooter = Recorder("shooter");
  // The line number is appended to the damage-up name, giving buff_UpDamage12.
  shooter->_myLine = 12;
  b->tankAI = shooter;
  // Comes back as the last argument of WuDi, the 3 in its line.
  b->in_triggerID = 3;
  b->tauntTrue = b->buff_Unrivaled = b->chuNuTrue = b->zhenFenTrue = b->cleanupTrue = b->b_bushMine = true;
  b->antiTrue = b->weakTrue = b->makeRobotTrue = true;
  // A negative share is still passed on for this buff, unlike the debuff shares at the end of the
  // test.
  b->buff_defenUP_Per = -0.2f;
  b->buff_defenUP_Duration = 1;
  b->buff_defenWLUP_Per = b->buff_defenYSUP_Per = 0.1f;
  b->buff_critDmgUP_Per = b->buff_damageUP_Per = b->buff_critUP_Per = 0.1f;
  b->buff_dodgeUP_Per = b->buff_hpUP_Per = b->buff_shieldAll_Value = b->buff_recover_Value = 0.1f;
  b->buff_block_prob = b->buff_skillEFP_Per = 0.1f;
  b->buff_CuntAddDamage = 2;
  b->bushMine_onceCount = 2;
  b->buff_wudi_Duration = 1;
  // This duration reaches WeakHalo as 3, without the factor that turns buff_wudi_Duration from 1
  // into 2.3.
  b->weakTrue_Duration = 3;
  b->buff_weak_Value = 0.4f;
  b->buff_antiTrue_Value = 0.6f;
  b->buff_robotType = 1;
  b->SetBuff(struck);
  const std::vector<std::string> want = {
      "ForceTaunt", "UpDefen -0.200000 " + F(2.3f) + " 0 buff_defenUP", "UpDefen 0.100000 0.000000 1 buff_defenWLUP",
      "UpDefen 0.100000 0.000000 2 buff_defenYSUP", "UpCritDmg buff_critDmgUP", "UpDamage buff_UpDamage12",
      "UpCrit buff_critUP", "WuDi " + F(2.3f) + " 3", "UpDodge", "UpHp", "ShieldAll shield", "UpHPRecover yiHeal",
      "Block", "BushMine 2", "UpSkillEFP Buff_UpSkillEFP", "UpCountDamage Buff_CuntAddDmg",
      "WeakHalo 3.000000 Buff_WeakHalo", "Robot 1"};
  EXPECT_EQ(struck->calls, want);
  // These three halos are flags on the hero rather than calls, so the list above cannot show them.
  EXPECT_TRUE(struck->buff_chuNuHalo && struck->buff_zhenFenHalo && struck->buff_antiHalo);
  EXPECT_FLOAT_EQ(struck->buff_antiTrue_Value, 0.6f);
  EXPECT_FLOAT_EQ(struck->buff_weak_Value, 0.4f);

  // Without a shooting hero the damage-up name is bare; an enemy's shot buffs nothing.
  BulletAI* bare = Shot();
  bare->buff_damageUP_Per = 0.1f;
  struck->calls.clear();
  bare->SetBuff(struck);
  EXPECT_EQ(struck->calls, std::vector<std::string>{"UpDamage buff_UpDamage"});
  bare->b_frmEnemy = true;
  struck->calls.clear();
  bare->SetBuff(struck);
  EXPECT_TRUE(struck->calls.empty());

  // A negative debuff share calls nothing.
  RecordingEnemy* e = Enemy();
  BulletAI* neg = Shot();
  // Both fields feed entries seen in the first test, DownDefenWL and DownDamage, so an empty log
  // shows that neither was called.
  neg->debuff_downDefenWL_Per = -0.2f;
  neg->_downEnemyWLPer = -0.1f;
  neg->SetDeBuff(e);
  EXPECT_TRUE(e->calls.empty());
}

}  // namespace
}  // namespace enemies_testing
