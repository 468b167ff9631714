/*
 * Applies passive types to a hero through SwitchPassvie and checks which fields they write, with
 * what values, and when those values are taken back. PassiveTypes sets the row values first,
 * because the types read them when they are applied. The main test walks types 1 to 118 against a
 * table of expected fields and compares the hero's raw bytes, so a write to an unlisted field
 * shows up too. The other tests cover growth and duration bonuses, limits of single types, the
 * zero-damage log, and the clean-up after a shot and at the reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "battle/heroes/tests/SkillFixture.h"
#include "engine/core/Log.h"

namespace {

using heroes_testing::SkillTest;

// One field of the hero record: where it lives and how to read it.
struct FieldRef {
  // Points into the hero that was passed in, so it is valid only while that hero lives. The main
  // test also subtracts the hero's address from it to find the field's offset.
  const void* at;
  // Tells how many bytes from that offset the type is allowed to change.
  std::size_t size;
  char kind;  // 'f' float, 'i' int, 'b' bool
  // Widens the three kinds to double, with a bool as 1 or 0, so that one comparison serves the
  // whole table.
  double Read() const {
    if (kind == 'f') return *static_cast<const float*>(at);
    if (kind == 'i') return *static_cast<const int*>(at);
    return *static_cast<const bool*>(at) ? 1 : 0;
  }
};
// The overload picks the kind from the field's own type. The argument is a reference because its
// address is kept: a field must be exactly float, int or bool, since a short, for example, would
// bind to a temporary int outside the hero.
FieldRef Ref(const float& v) { return {&v, sizeof v, 'f'}; }
FieldRef Ref(const int& v) { return {&v, sizeof v, 'i'}; }
FieldRef Ref(const bool& v) { return {&v, sizeof v, 'b'}; }

struct Expect {
  const char* name;
  // A function instead of an address, because the table is built once, before it knows any hero,
  // and the field is looked up on the hero under test.
  std::function<FieldRef(const TankAI&)> field;
  double value;
  bool added = false;  // value is added to the field's value before
};
// Spells the field once and uses it both as the label of a failure and as the member to read. SET
// expects the value itself, while ADD expects the old value plus this one and therefore needs a
// reading from before the call.
#define SET(field, v) Expect{#field, [](const TankAI& t) { return Ref(t.field); }, static_cast<double>(v)}
#define ADD(field, v) Expect{#field, [](const TankAI& t) { return Ref(t.field); }, static_cast<double>(v), true}

// The complete list of what one type writes: a field left out here counts as a stray change in the
// byte comparison.
struct Row {
  int type;
  std::vector<Expect> fields;
};

// Values of the fixture: f = 0.4 grown by star 3 (x1.2), skill damage 0.5
// (x1.5) and skill effect 0.25 (x1.25) = 0.9; i = trunc(7 x 1.2) = 8; D = 10 + 0.5.
constexpr float f = 0.9f, Z = 200, H = 1000, D = 10.5f;
// Star growth alone reaches the whole number: 7 x 1.2 = 8.4, cut to 8. With the skill damage bonus
// it would be 12.
constexpr int i = 8;

// Expected values are written as formulas of the fixture's numbers. A typical damage value is f x
// Z + i = 0.9 x 200 + 8 = 188, and a shield is f x H = 900. A whole number used as a percentage
// becomes 8 / 100 = 0.08, and type 13 stores what is left of the speed, 1 - 0.9 = 0.1. Changing a
// number in Fixture means going through these rows again.
const std::vector<Row>& Table() {
  // Static, so the pointers to rows that the main test keeps in its map stay valid.
  static const std::vector<Row> rows = {
      {1, {SET(tauntTrue, 1), SET(_tauntTime, D), SET(_tauntAddCount, i)}},
      {3, {SET(_slowPercent, 0), SET(_slowTime, D * 1.2f)}},
      {4, {SET(_slowPercent, 0.01f), SET(_slowTime, D * 1.4f)}},
      {5, {SET(buff_skillEndUpRate_Per, f), SET(buff_skillEndUpRate_Duration, i)}},
      {6, {SET(buff_CuntAddCount, 5), SET(buff_CuntAddDamage, 188)}},
      {7, {SET(b_isHeal, 1), ADD(b_damageYS, f * Z + i)}},
      {8, {ADD(b_damageYS, f * Z + i)}},
      {9, {ADD(b_damageWL, f * Z + i)}},
      {10, {SET(thunderTrue, 1), SET(_thunderFloat, f)}},
      {11, {SET(_downEnemyWLPer, f), SET(_downDuration, D)}},
      {12, {SET(flyTrue, 1)}},
      {13, {SET(_slowPercent, 0.1f), SET(_slowTime, D * 1.4f)}},
      {14, {SET(buff_defenUP_Per, f), SET(buff_defenUP_Duration, D)}},
      {15, {SET(buff_damageUP_Per, f), SET(buff_damageUP_Duration, D)}},
      {16, {SET(buff_atkSpeedUP_Per, f), SET(buff_atkSpeedUP_Duration, D)}},
      {17, {SET(buff_critUP_Per, f), SET(buff_critUP_Duration, D)}},
      {18, {SET(buff_rangeUP_Per, f), SET(buff_rangeUP_Duration, D)}},
      {19, {SET(buff_Unrivaled, 1), SET(buff_wudi_Duration, D)}},
      {20, {SET(buff_dodgeUP_Per, f), SET(buff_dodgeUP_Duration, D)}},
      {21, {SET(buff_hpUP_Per, f), SET(buff_hpUP_Duration, D)}},
      {22, {SET(buff_shieldAll_Value, f * H), SET(buff_shieldAll_Duration, D)}},
      {23, {SET(debuff_duAndHealDown_Value, f)}},
      {24, {SET(_suckPercen, f), SET(b_suckHalo, 1), SET(_suckInt, i)}},
      {25, {SET(buff_bulletRangeUp_Per, f)}},
      {26, {SET(buff_talentPerUp, f)}},
      {27, {SET(buff_speedShot_Per, f), SET(buff_speedShot_Layer, 0), SET(b_speedShotTrue, 1),
            SET(buff_speedShot_MinusLayer, -i)}},
      {28, {SET(b_huntHalo, 1), SET(buff_hunter_Per, f), SET(buff_hunter_MinPer, 0.08f)}},
      {29, {SET(buff_block_prob, f), SET(buff_block_Duration, D)}},
      {31, {SET(pingpongTrue, 1), SET(buff_pingpong_float, f)}},
      {32, {SET(buff_speedShot_Per, f), SET(buff_speedShot_Layer, 0), SET(b_critShotTrue, 1),
            SET(buff_speedShot_MinusLayer, -i)}},
      {33, {SET(buff_allHuojianDmgUp_Per, f)}},
      {34, {SET(cleanupTrue, 1)}},
      {35, {SET(rangeTypeID, 0), SET(b_haveRangeEffect, 1), SET(debuff_areaDamage, f * Z * 1.1f),
            SET(debuff_areaDamage_duration, D)}},
      {36, {SET(b_haveRangeEffect, 1), SET(rangeTypeID, 1)}},
      {37, {SET(bushMine_damagePer, f), SET(b_bushMine, 1), SET(bushMine_onceCount, i)}},
      {38, {SET(antiTrue, 1), SET(buff_antiTrue_Value, f)}},
      {39, {SET(buff_weak_Value, f), SET(weakTrue, 1), SET(weakTrue_Duration, D)}},
      {40, {SET(b_isHeal, 1), SET(buff_recover_Value, f * Z + i), SET(buff_recover_Duration, D)}},
      {41, {SET(debuff_downDefenWL_Duration, D), SET(debuff_downDefenWL_Per, f)}},
      {42, {SET(debuff_downDefenYS_Duration, D), SET(debuff_downDefenYS_Per, f)}},
      {43, {SET(buff_critAdd_Damage, f), SET(buff_critAddTrigger_Per, 0.08f)}},
      {44, {SET(b_serchGound, 1)}},
      {45, {SET(_uplingGMarkDeEnmP, f)}},
      {46, {ADD(buff_Bullet_SpeedUp, f)}},
      {47, {ADD(_upBleedDeEnm, f)}},
      {48, {SET(rangeEnemyUpDefenTrue, 1), SET(buff_rangeEnmUpDefen, f)}},
      {49, {SET(poisoningTrue, 1), SET(debuff_poisoningTrue_per, f)}},
      {50, {SET(debuff_chuansong, 1)}},
      {51, {SET(thunderMaxTrue, 1)}},
      {52, {SET(buff_skillEFP_Per, f), SET(buff_skillEFP_Duration, D)}},
      {53, {SET(_buff_xianFa, f)}},
      {54, {SET(_buff_breakBlock_AddInt, i)}},
      {55, {SET(chuNuTrue, 1)}},
      {56, {SET(zhenFenTrue, 1)}},
      {57, {SET(_slowPercent, 0), SET(_slowTime, f * 2 + 0.5f), SET(_chuNuLayer, 0)}},
      {58, {SET(zheFenDamageTrue, 1), SET(buff_zhenFenAddCritDmgP, f * 3)}},
      {63, {SET(buff_robotType, 0), SET(makeRobotTrue, 1), SET(buff_robotDmg, f * Z), SET(buff_robotCount, i)}},
      {64, {SET(b_zhuaBuWang, 1), SET(buff_zhuaBuWang_Duration, D)}},
      {65, {ADD(b_damageWL, f * H + i)}},
      {66, {SET(debuff_loseEye_Per, f), SET(debuff_loseEye_Dron, D)}},
      {67, {SET(buff_defenWLUP_Per, f), SET(buff_defenWLUP_Dron, D)}},
      {68, {SET(buff_defenYSUP_Per, f), SET(buff_defenYSUP_Dron, D)}},
      {69, {SET(b_haveRangeEffect, 1), SET(rangeTypeID, 2), SET(debuff_areaDamage, f * Z + i)}},
      {70, {SET(buff_critDmgUP_Per, f), SET(buff_critDmgUP_Duration, D)}},
      {71, {SET(buff_stunAddDmg, 188)}},
      {72, {SET(buff_upSkProp_Per, f), SET(upSkPropCouTrue, 1), SET(buff_saveUpSkProp_Per, 0)}},
      {73, {SET(buff_durationUP_per, f)}},
      {74, {SET(makeRobotTrue, 1), SET(buff_robotType, 1), SET(buff_robotDmg, f * Z), SET(buff_robotCount, i)}},
      {75, {SET(dodDmgTrue, 1), SET(buff_dodDmg_Per, f)}},
      {76, {SET(buff_critToDmgUp_Per, f)}},
      {77, {SET(buff_hitHpRateUp_Per, f), SET(buff_hitHpRateUp_Duration, i)}},
      {78, {SET(buff_hitWudi_Per, f)}},
      {79, {ADD(_upDamageP, f * 25), SET(_crit, 0), SET(_upCritP, 0)}},
      {80, {SET(buff_rangeEfToSlow_Per, f)}},
      {86, {SET(b_haveRangeEffect, 1), SET(rangeTypeID, 4)}},
      {87, {SET(b_haveRangeEffect, 1), SET(rangeTypeID, 5), SET(debuff_areaDamage, f * Z + i)}},
      {88, {SET(b_haveRangeEffect, 1), SET(rangeTypeID, 3), SET(debuff_areaDamage, f * Z + i)}},
      {89, {SET(buff_LianHuanSB_Per, f)}},
      {92, {SET(_burning_boomDmg, f * Z)}},
      {97, {SET(b_isHeal, 1), ADD(buff_recover_Value, f * H), SET(buff_recover_Duration, D)}},
      {101, {ADD(_attackMeCount, i)}},
      {102, {ADD(_upTriSkillPer, f)}},
      {103, {ADD(_dodge, f)}},
      {105, {SET(_buff_atkOtherOne, f)}},
      {106, {SET(b_critAtkOterOne, 1), SET(buff_critAtkOneDownPer, f)}},
      {109, {SET(b_enemyCouUpSkillPer, 1), SET(_buff_enemyCouUpSkillNeedCou, i)}},
      {111, {SET(backAttackHalo, 1), SET(_buff_backAtk, f)}},
      {112, {SET(buff_antiBlockHalo, 1), SET(buff_antiTrue_Value, f)}},
      {114, {SET(corrosionTrue_noLayer, 1), SET(debuff_corrosion_per, f), SET(debuff_corrosion_Duration, D)}},
      {115, {SET(_burningTime, D), SET(_burningDamage, (f * Z + i) * 1.1f)}},
      {116, {SET(buff_healAllPartner_Per, f), SET(buff_healAllPartner_Int, i)}},
      {117, {SET(buff_healTargetHp_Per, f), SET(b_isHeal, 1), SET(buff_healTargetHp_Int, i)}},
      {118, {SET(buff_PaoZiYJ_MaxPer, 1.5f), SET(buff_PaoZiYJ_Per, f), SET(buff_PaoZiYJ_oneDmgUp, 0.08f)}},
  };
  return rows;
}

class PassivesTest : public SkillTest {
 protected:
  // The fixture hero: main damage 200, hp 1000, star 3, both skill bonuses, a
  // longer buff duration, and values the types read.
  TankAI* Fixture() {
    TankAI* hero = Started();
    if (!hero) return nullptr;
    // Growth is looked up by the hero's key, so the star has to be stored before a type is
    // applied.
    save_->dic_ChKey_Star[hero->chKey] = 3;
    PassiveTypes(0.4f, 7, true, true, true);
    hero->_damageWL = Z;
    // Differs from the main damage of 200 on purpose of the check: a type that read this one would
    // give 0.9 x 100 + 8 = 98 instead of 188.
    hero->_damageYS = 100;
    hero->_zhuDamage = Z;
    hero->_hp = hero->_allhp = H;
    hero->_upSkillDmgP = 0.5f;
    hero->_upSkillZY = 0.25f;
    hero->_buff_addBuffDuration = 0.5f;
    // Lengthens the full stop of type 3: 10.5 x 1.2 = 12.6.
    hero->_addStunDra = 0.2f;
    // Lengthens the slows of types 4 and 13: 10.5 x 1.4 = 14.7.
    hero->_addSlowDra = 0.4f;
    // Raises the area damage of type 35 to 180 x 1.1 = 198 and the burning of type 115 to 188 x
    // 1.1 = 206.8.
    hero->_up_BurningDmg = 0.1f;
    // Type 79 counts this in percent, so 0.25 gives 25 and the damage bonus grows by 0.9 x 25 =
    // 22.5.
    hero->_crit = 0.25f;
    hero->_upCritP = 0.1f;
    // Type 57 turns the layers into time, 0.9 x 2 + 0.5 = 2.3, and then sets them to 0.
    hero->_chuNuLayer = 2;
    // Type 58 multiplies by the layers, 0.9 x 3 = 2.7, and leaves them as they are.
    hero->_zhenFenLayer = 3;
    hero->_slowPercent = 0.7f;
    hero->_slowTime = 3;
    // The fields that types add to start above 0, so adding and overwriting give different
    // results: type 9 must end at 11 + 188 = 199.
    hero->b_damageWL = 11;
    hero->b_damageYS = 12;
    hero->buff_recover_Value = 13;
    // Must differ from 0, which is a real range type that type 35 writes.
    hero->rangeTypeID = -1;
    return hero;
  }
};

// Copies the hero's own memory, padding included. It sees a change inside the object but not one
// in memory that a member merely points to, such as the elements of a list.
std::vector<unsigned char> Bytes(const TankAI* hero) {
  const auto* p = reinterpret_cast<const unsigned char*>(hero);
  return {p, p + sizeof(TankAI)};
}

TEST_F(PassivesTest, EveryTypeWritesItsFieldsAndNothingElse) {
  TankAI* hero = Fixture();
  ASSERT_NE(hero, nullptr);
  std::map<int, const Row*> byType;
  for (const Row& r : Table()) byType[r.type] = &r;
  // Types that must leave the hero's bytes unchanged. A type from 1 to 118 has to be either here
  // or in the table, so a new one cannot slip by untested.
  const std::set<int> none = {2,  30, 59, 60, 61, 62, 81, 82,  83,  84,  85,  90,  91,  93, 94,
                              95, 96, 98, 99, 100, 104, 107, 108, 110, 113};
  for (int type = 1; type <= 118; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    ASSERT_TRUE(byType.count(type) || none.count(type)) << "no row in the table";
    const std::vector<unsigned char> before = Bytes(hero);
    std::vector<double> old;
    const std::vector<Expect> empty;
    const std::vector<Expect>& fields = byType.count(type) ? byType[type]->fields : empty;
    // The old values are read before the call, since the added fields are checked against them.
    for (const Expect& e : fields) old.push_back(e.field(*hero).Read());
    hero->SwitchPassvie(type, 10);

    // One flag per byte of the hero, set for the bytes of the listed fields.
    std::vector<bool> allowed(sizeof(TankAI), false);
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const Expect& e = fields[k];
      const FieldRef ref = e.field(*hero);
      const double want = e.added ? old[k] + e.value : e.value;
      // The tolerance is 0.001 for small values and a thousandth of larger ones, so a shield of
      // 900 may be off by 0.9.
      EXPECT_NEAR(ref.Read(), want, 1e-3 * std::max(1.0, std::abs(want))) << e.name;
      const std::size_t at = static_cast<std::size_t>(static_cast<const unsigned char*>(ref.at) -
                                                      reinterpret_cast<const unsigned char*>(hero));
      for (std::size_t b = 0; b < ref.size; ++b) allowed[at + b] = true;
    }
    const std::vector<unsigned char> after = Bytes(hero);
    std::size_t changedElsewhere = 0;
    // Counts changed bytes rather than fields, which also catches a write to a member that nobody
    // thought of listing.
    for (std::size_t b = 0; b < after.size(); ++b) changedElsewhere += !allowed[b] && after[b] != before[b];
    EXPECT_EQ(changedElsewhere, 0u) << "bytes changed outside the type's fields";
    // Undo what the type did, so that the next type starts from the fixture.
    auto* bytes = reinterpret_cast<unsigned char*>(hero);
    for (std::size_t b = 0; b < allowed.size(); ++b)
      if (allowed[b]) bytes[b] = before[b];
  }
}

TEST_F(PassivesTest, GrowthBonusesAndDuration) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  save_->dic_ChKey_Star[hero->chKey] = 1;
  struct Case {
    const char* name;
    float rowFloat;
    bool skillDmg;
    float upSkillDmg, addDuration, duration;
    float wantF, wantD;
  };
  // A duration of 99 means lasting and gets no bonus, while 10 becomes 10.5; a negative bonus is
  // ignored. A negative value is multiplied by 1 minus the bonus, -0.2 x 0.5 = -0.1, and a
  // positive one by 1 plus it, 0.2 x 1.5 = 0.3. One shared factor of 1.5 would make the negative
  // value -0.3.
  const Case cases[] = {
      {"lasting stays lasting", 0.3f, false, 0, 0.5f, 99, 0.3f, 99},
      {"timed grows by the buff bonus", 0.3f, false, 0, 0.5f, 10, 0.3f, 10.5f},
      {"no bonus", 0.3f, false, 0, 0, 10, 0.3f, 10},
      {"a negative bonus leaves it", 0.3f, false, 0, -0.5f, 10, 0.3f, 10},
      {"skill damage shrinks a negative value", -0.2f, true, 0.5f, 0, 10, -0.1f, 10},
      {"skill damage grows a positive value", 0.2f, true, 0.5f, 0, 10, 0.3f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PassiveTypes(c.rowFloat, 0, false, c.skillDmg, false);
    hero->_upSkillDmgP = c.upSkillDmg;
    hero->_buff_addBuffDuration = c.addDuration;
    hero->SwitchPassvie(14, c.duration);  // defence buff: f and D as they are
    EXPECT_NEAR(hero->buff_defenUP_Per, c.wantF, 1e-6f);
    EXPECT_FLOAT_EQ(hero->buff_defenUP_Duration, c.wantD);
  }
}

TEST_F(PassivesTest, EdgeCasesOfSingleTypes) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  save_->dic_ChKey_Star[hero->chKey] = 1;

  // Type 13 never slows below 0.05.
  PassiveTypes(0.98f, 0);
  // The remaining speed would be 1 - 0.98 = 0.02, which is raised to the floor.
  hero->SwitchPassvie(13, 2);
  EXPECT_FLOAT_EQ(hero->_slowPercent, 0.05f);

  // Type 79 turns the crit chance into damage at once.
  PassiveTypes(0.01f, 0);
  hero->_crit = 0.25f;
  hero->_upCritP = 0.3f;
  const float damage = hero->_upDamageP;
  // The bonus is 0.01 x 25 = 0.25, taken from _crit alone. The 0.3 in _upCritP adds nothing to the
  // damage, yet it is cleared as well.
  hero->SwitchPassvie(79, 0);
  EXPECT_NEAR(hero->_upDamageP, damage + 0.25f, 1e-6f);
  EXPECT_EQ(hero->_crit, 0);
  EXPECT_EQ(hero->_upCritP, 0);

  // Type 118's cap follows the skill damage bonus, whatever the row holds.
  PassiveTypes(5, 0);
  hero->_upSkillDmgP = 0.3f;
  hero->SwitchPassvie(118, 0);
  // The cap is 1 + 0.3; the 5 in the row has no part in it.
  EXPECT_FLOAT_EQ(hero->buff_PaoZiYJ_MaxPer, 1.3f);

  // Type 102 adds with every application; type 33 sets the battle-wide rocket flag.
  PassiveTypes(0.1f, 0);
  const float proc = hero->_upTriSkillPer;
  hero->SwitchPassvie(102, 0);
  hero->SwitchPassvie(102, 0);
  EXPECT_NEAR(hero->_upTriSkillPer, proc + 0.2f, 1e-6f);
  hero->SwitchPassvie(33, 0);
  EXPECT_TRUE(GameManager::b_allHuojianDanmuUp);

  // Id 0 and types outside 1..118 change nothing.
  const auto before = Bytes(hero);
  hero->SwitchPassvie(0, 5);
  EXPECT_EQ(Bytes(hero), before);
}

TEST_F(PassivesTest, ZeroMainDamageLogsEveryTimeAndStillApplies) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  PassiveTypes(0.5f, 10);
  // Both damages are 0, so the main damage is 0 whichever of them the hero uses.
  hero->_damageWL = hero->_damageYS = 0;
  hero->b_damageWL = 0;
  // Drops what start-up logged, so the count below covers these two calls.
  Log().Clear();
  hero->SwitchPassvie(9, 0);
  hero->SwitchPassvie(9, 0);
  // The message says that the hero's main damage is 0 and asks to check the table. It is compared
  // as a whole, so a change of wording in the hero has to be made here too.
  const std::string line = "ID:" + std::to_string(hero->chKey) + "角色主属性伤害为0，请检查表格";
  // Two calls must give two lines: the message is not held back after the first time.
  EXPECT_EQ(Log().Count(line), 2u);
  EXPECT_FLOAT_EQ(hero->b_damageWL, 20);  // 0.5 x 0 + 10, twice
}

TEST_F(PassivesTest, ShotValuesGoAfterTheShotLastingOnesAtTheReload) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  PassiveTypes(0.4f, 3);
  // Without the duration bonus the 5 s below stay 5.
  hero->_buff_addBuffDuration = 0;
  // Takes the snapshot that BackAtt returns to, so it has to come before the bullet's types are
  // applied.
  hero->SaveAtt();
  const float slow = hero->_slowPercent;
  // The arguments go in pairs of type and duration: 12, 14 and 13, for 5 s each.
  hero->SetOneBullet(12, 5, 14, 5, 13, 5, false);  // thrown up, defence buff, slow
  EXPECT_TRUE(hero->flyTrue);
  EXPECT_FLOAT_EQ(hero->buff_defenUP_Per, 0.4f);
  hero->BackAtt();
  EXPECT_FALSE(hero->flyTrue);
  EXPECT_EQ(hero->buff_defenUP_Per, 0);
  // BackAtt takes back the strength of the buff but not its duration, which stays until
  // ResetBuffVuale clears it.
  EXPECT_FLOAT_EQ(hero->buff_defenUP_Duration, 5);
  EXPECT_EQ(hero->_slowPercent, slow);

  hero->SwitchPassvie(24, 99);  // life steal halo, lasting
  hero->SwitchPassvie(46, 99);  // bullet speed, added up
  ASSERT_TRUE(hero->b_suckHalo);
  const float speed = hero->buff_Bullet_SpeedUp;
  hero->ResetBuffVuale();
  EXPECT_FALSE(hero->b_suckHalo);
  EXPECT_EQ(hero->buff_defenUP_Duration, 0);
  // The reset value is -1, as 0 would stand for a real range type.
  EXPECT_EQ(hero->rangeTypeID, -1);
  EXPECT_EQ(hero->buff_Bullet_SpeedUp, speed);  // kept until the attributes are assembled again
}

TEST_F(PassivesTest, ReloadTakesTheGrownProcBonusBack) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  PassiveTypes(0.05f, 0);
  hero->_addTriSkillPer = 0.1f;
  hero->SwitchPassvie(72, 99);
  // Three plain attacks grow the bonus with its counter.
  for (int k = 0; k < 3; ++k) {
    // Stands in for the attacks: the counter and the bonus must grow by the same amount, because
    // the counter is what the reload later subtracts. Three times 0.05 takes the bonus from 0.1 to
    // 0.25.
    hero->buff_saveUpSkProp_Per += hero->buff_upSkProp_Per;
    hero->_addTriSkillPer += hero->buff_upSkProp_Per;
  }
  EXPECT_NEAR(hero->_addTriSkillPer, 0.25f, 1e-6f);
  // Subtracts the counted 0.15 and empties the counter, which leaves the 0.1 that the hero had of
  // its own.
  hero->AWGetSkillTriggerData();
  EXPECT_NEAR(hero->_addTriSkillPer, 0.1f, 1e-6f);
  EXPECT_EQ(hero->buff_saveUpSkProp_Per, 0);

  // A new application of the type takes the grown part off as well, never below 0.
  hero->SwitchPassvie(72, 99);
  // More than the bonus of 0.1 holds, so the subtraction would end at -0.4 and has to stop at 0.
  hero->buff_saveUpSkProp_Per = 0.5f;
  hero->SwitchPassvie(72, 99);
  EXPECT_EQ(hero->_addTriSkillPer, 0);
}

TEST_F(PassivesTest, LayerRemovalAndSkillQueries) {
  TankAI* hero = Started();
  ASSERT_NE(hero, nullptr);
  hero->buff_speedShot_Layer = 4;
  hero->_jiFZTLayer = 2;
  // 7 selects the speed shot layers and clears all four at once; the other layer counter keeps its
  // 2.
  hero->RemoveBuffLayer(7);
  hero->RemoveBuffLayer(9);  // not a layer
  EXPECT_EQ(hero->buff_speedShot_Layer, 0);
  EXPECT_EQ(hero->_jiFZTLayer, 2);

  PassiveTypes(0.1f, 0);
  EXPECT_TRUE(hero->b_isHealSkill(7));
  EXPECT_TRUE(hero->b_isHealSkill(40));
  // Type 97 also sets b_isHeal when it is applied, but this query does not count it as a heal.
  EXPECT_FALSE(hero->b_isHealSkill(97));
  EXPECT_FALSE(hero->b_isHealSkill(0));

  hero->b_serchGound = true;
  hero->mineCount = 29;
  // The limit is reached at 30 mines, and it applies only while b_serchGound is set: the same 30
  // count for nothing once the flag is off.
  EXPECT_FALSE(hero->IAmMineRoleAndCountMax());
  hero->mineCount = 30;
  EXPECT_TRUE(hero->IAmMineRoleAndCountMax());
  hero->b_serchGound = false;
  EXPECT_FALSE(hero->IAmMineRoleAndCountMax());
}

}  // namespace
