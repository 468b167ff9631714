/*
 * Checks how GetSetAtt() builds a hero's battle attributes from table rows, weapon, talents,
 * traits, permanent bonuses and Season bars. SetUp() fills the save and game managers, and Build()
 * makes the hero, hangs the bars on it and runs the assembly. Expected values come from the same
 * AWGet... getters the tables feed, so the tests pin the way the parts combine and not the table
 * numbers. A case that changes tables or weapon rows for the whole assembly does so before
 * Build(); later changes count only after another GetSetAtt() or a direct getter call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "battle/hud/SeasonBar.h"
#include "data/MyDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "growth/UI_Traits.h"
#include "state/TeamDataManager.h"

namespace {

constexpr int kLine = 1;  // the blade: camp B, ground, weapon line 1

using battle_flow_testing::Holder;

TraitsDataClass Trait(int key, float value) {
  TraitsDataClass t{};
  t._skillD = key;
  t._float = value;
  return t;
}

// Builds a talent row whose main value goes to mainKey, its second to key 1 and its third to key3.
// The "|" lists hold one entry per step: tupoAtts rises from 0.01 to 0.05, so a wrong index shows
// in the sum, while the star lists are flat.
TalentDataClass Talent(int mainKey, const char* att, float att2, int key3, float att3, float perLevel3) {
  TalentDataClass t{};
  t.attID_main = mainKey;
  t._att = att;
  t.tupoAtts = "0.01|0.02|0.03|0.04|0.05";
  t.starAddAtts = "0.03|0.03|0.03|0.03|0.03";
  t.attID_2 = 1;
  t._att_2 = att2;
  t.attID_3 = key3;
  t._att_3 = att3;
  t._oneLvAtt_3 = perLevel3;
  t.starAddAtts_3 = "0.1|0.1|0.1|0.1|0.1";
  return t;
}

// The fixture hero: level 12, star 4, soul 1, traits 0 and 15 at 1.0, talents in
// slots 0-2 (line 1 is recommended for the blade, lines 0 and 2 are not; line 2
// has no level entry), a technology line, permanent bonuses and Season bars.
class AssemblyTest : public heroes_testing::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    UI_Traits::TraitsData = Holder<TraitsDataClassObject>({Trait(0, 1.0f), Trait(15, 1.0f), Trait(2, 0.25f)});
    // 27 rows give keys 0 to 26, so the lookup of trait 26 succeeds here.
    UI_Traits::TraitsPassData = Holder<MyDataClassObject>(std::vector<MyDataClass>(27));
    save_->dataTalent = Holder<TalentDataClassObject>({
        Talent(3, "0.5", 0.3f, 17, 0.2f, 0.1f),   // line 0: JingJiCK as its third attribute
        Talent(0, "0.1", 0.2f, 51, 1.6f, 0.5f),   // line 1: hp factor, damage factor, taunt limit
        Talent(3, "0.5", 0.3f, 29, 0.01f, 1.0f),  // line 2: damage from hp
    });
    save_->dic_ChKey_Level[kLine] = 12;
    save_->dic_ChKey_Star[kLine] = 4;
    save_->dic_ChKey_SoulLevel[kLine] = 1;
    save_->dic_ChKey_TraitsID[kLine] = {0, 1, 2};
    save_->dic_ChKey_TalentIDs[kLine] = {{0, 1}, {1, 0}, {2, 2}};
    save_->dic_TalentLine_Level[1] = 4;
    save_->dic_TalentLine_Level[0] = 2;
    save_->dic_TechnologyLine_Level[1] = 30;
    save_->dic_TechnologyLine_Level[2] = 30;
    gm_->dic_foreverAtt_Float = {{"hpUP", 0.1f},      {"damage", 0.2f},      {"defen", 0.05f},
                                 {"rateTimeP", 0.1f}, {"offsetDefen", 0.03f}, {"skillDamage", 0.04f},
                                 {"crit", 0.02f},     {"critDamageP", 0.1f}, {"hpRecover", 0.01f}};
    gm_->dic_barAtt_LevelFloat[1] = {{"hpUp", 0.1f}, {"damageUp", 0.05f}};
    // None of the expected sums contains these 5.0 values, so picking up the wrong entry would
    // fail the test by a wide margin.
    gm_->dic_barAtt_LevelFloat[0] = {{"hpUp", 5.0f}, {"damageUp", 5.0f}};
  }

  // Returns nullptr when the fixture gives no hero, hence the ASSERT_NE in the callers. The bars
  // join barList only after the hero exists, so GetSetAtt() has to run afterwards for them to
  // count.
  TankAI* Build() {
    TankAI* hero = Hero(kLine);
    if (!hero) return nullptr;
    auto* own = engine::GameObject::Create("own")->AddComponent<SeasonBar>();
    auto* other = engine::GameObject::Create("other")->AddComponent<SeasonBar>();
    own->_campID = 1;
    own->_star = 3;
    other->_campID = 0;
    other->_star = 2;
    hero->barList = {own, other};
    hero->GetSetAtt();
    return hero;
  }
};

TEST_F(AssemblyTest, FixtureHeroGivesTheHandComputedAttributes) {
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  const TankDataClass row = (*save_->dataTankM)[kLine];
  auto weapon = save_->GetNewWeaAttDic(1, 1);
  auto lv = save_->AWGetLevelUpAtt(row, 12, save_->GetTankQuality(kLine));
  auto tech = save_->AWGetTechLevelUpAtt(row);
  auto star = save_->AWGetStarUpAtt(row, 4);
  auto soul = save_->AWGetSoulAtt(row, kLine);

  // Talent keys: 0 = 0.03 star + 0.02 break-through (level 4 + 1 extra = 5) + 0.1;
  // 1 = 0.2 (recommended line only); 51 = 1.6 + 0.5 * 4 + 0.1; 17 = 0.2 + 0.1 * 1 + 0.1;
  // 29 = 0.01 + 0.1 star (level 1, no level entry). Camp-1 bar of star 3: 0.2, taunt 2; camp-0 bar: damage 0.15.
  const float t0 = 0.03f + 0.02f + 0.1f, t1 = 0.2f, t29 = 0.01f + 0.1f;
  const float barHp = 0.2f, barDamage = 0.15f;
  // Flat hp is summed first, then multiplied by three separate factors; bonuses inside one bracket
  // add up. With star and soul at 0, 1000 flat hp would become 1000 * 2 * 1.45 * 1.1 = 3190.
  const float H = (row.hp + weapon["hp"] + lv["hpUP"] + tech["hpUP"]) * (1 + star["hpUP"] + soul["hpUP"] + 1.0f) *
                  (1 + t0 + barHp + 0.1f) * (1 + 0.1f);
  EXPECT_FLOAT_EQ(hero->_allhp, H);
  EXPECT_FLOAT_EQ(hero->_hp, H);
  EXPECT_FLOAT_EQ(hero->_lastTriSkillHP, H);
  // The share taken from hp is added outside the brackets, so no damage percentage scales it. The
  // weapon part gets 1.55 * 1.05 = 1.6275 on top of star and soul.
  const float dmg = H * t29 + (weapon["damageWL"] + lv["damageWL"] + tech["damageWL"]) *
                                  (1 + star["damageWL"] + soul["damageWL"] + 0) * (1 + t1 + 0.2f + barDamage) *
                                  (1 + 0.05f);
  EXPECT_NEAR(hero->_damageWL, dmg, std::abs(dmg) * 1e-6f);
  EXPECT_NEAR(hero->_damageYS, H * t29 + (weapon["damageYS"] + lv["damageYS"] + tech["damageYS"]) *
                                             (1 + star["damageYS"] + soul["damageYS"]) * (1 + t1 + 0.2f + barDamage) *
                                             1.05f,
              1e-3f);
  // The 0.25 is trait 2, which shares a bracket with star and soul; the permanent 0.05 multiplies
  // separately.
  const float defWL = (row.defenWL + lv["defenWLUP"] + weapon["defenWL"]) *
                      (1 + star["defenWLUP"] + soul["defenWLUP"] + 0.25f) * (1 + 0.05f);
  EXPECT_NEAR(hero->_defenWL, defWL, defWL * 1e-6f);
  // 2 + trunc(3.7) + trunc(bar taunt 2) + trunc(trait 10 = 0), each term by itself.
  EXPECT_EQ(hero->_attackMeCount, 2 + 3 + 2);
  EXPECT_FLOAT_EQ(hero->_attackMeCountSave, 7.0f);
  EXPECT_FLOAT_EQ(hero->_ratetime, weapon["ratetime"]);
  EXPECT_FLOAT_EQ(hero->_timer, 0.95f * hero->_ratetime);
  // The permanent critDamageP of 0.1 does not show here: the base stays 1.5, and the raw snapshot
  // below adds _critDamageP_Get to it.
  EXPECT_FLOAT_EQ(hero->_critDamageP, 1.5f);
  EXPECT_FLOAT_EQ(hero->_crit_Get, weapon["critP"] + 0.02f);
  EXPECT_FLOAT_EQ(hero->_dodge, row._dodge + weapon["dodgeP"]);
  EXPECT_FLOAT_EQ(hero->_radiusSave, weapon["range"] * (1 + weapon["rangeP"]));
  EXPECT_FLOAT_EQ(hero->RangeSphere()->radius, hero->_radiusSave);
  // Recovery is a share of full hp: 0.02 plus the permanent 0.01, so 1000 hp would give 30.
  EXPECT_FLOAT_EQ(hero->_hpRecover, H * (0.02f + 0.01f));
  EXPECT_FLOAT_EQ(hero->_offsetDefen, 0.03f);
  EXPECT_FLOAT_EQ(hero->_talentBuff_JingJiCK, 0.2f + 0.1f + 0.1f);
  EXPECT_TRUE(hero->buff_antiHalo);
  EXPECT_FLOAT_EQ(hero->_zhuDamage, std::max(hero->_damageWL, hero->_damageYS));
  EXPECT_EQ(hero->_level, 12);
  EXPECT_EQ(hero->_star, 4);
  EXPECT_EQ(SaveManager::dic_ChKey_TraitsAddTalentSlotID[kLine], (std::vector<int>{1, 0, 0}));

  const auto& raw = hero->dicSaveRaw_attName_att;
  // The names are not in alphabetical order, so the container has to iterate in exactly this
  // sequence. The size assertion keeps order[i++] in range.
  const std::vector<std::string> order = {"_hp",     "_damageWL", "_damageYS",   "_defenWL",    "_defenYS",
                                          "_ratetime", "_range",  "_dodge",      "_hitRate",    "_attackMeCount",
                                          "_crit",    "_critDamageP", "penetWLP", "penetYSP",    "_block",
                                          "_upSkillDmg", "_upSkillZY", "_upSkillEFP"};
  ASSERT_EQ(raw.size(), order.size());
  std::size_t i = 0;
  for (const auto& [key, value] : raw) EXPECT_EQ(key, order[i++]);
  EXPECT_FLOAT_EQ(raw.at("_damageWL"), std::nearbyint(hero->_damageWL));
  EXPECT_FLOAT_EQ(raw.at("_defenWL"), std::nearbyint(hero->_defenWL));
  // Rounded to three decimals, unlike the whole numbers above: 1.23456 becomes 1235 / 1000 =
  // 1.235.
  EXPECT_FLOAT_EQ(raw.at("_ratetime"),
                  static_cast<float>(std::nearbyint(GameManager::RateTimeFormula(hero->_ratetime,
                                                                                 hero->_upRatetimeP_Get) * 1000.0) /
                                     1000.0));
  EXPECT_FLOAT_EQ(raw.at("_crit"), hero->_crit_Get);
  EXPECT_FLOAT_EQ(raw.at("_critDamageP"), 1.5f + hero->_critDamageP_Get);
  EXPECT_FLOAT_EQ(raw.at("_upSkillDmg"), 0.04f);
}

TEST_F(AssemblyTest, WeaponTypeSevenFiresNineShots) {
  // Edits a copy of row 1 and puts it back before Build(), since the shot count is read from the
  // hero after assembly.
  WeaponDataClass w = (*save_->dataWeaponM)[1];
  w.typeID = 7;
  save_->dataWeaponM->Set(1, w);
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->_onceAtkCount, 9);
}

// Permanent bonuses keep just hpUP, and ten rows leave trait 26 without an entry. Both lookups
// must count as 0 and let the assembly go on.
TEST_F(AssemblyTest, MissingKeysReadZeroWithOneLogLineAndAssemblyFinishes) {
  gm_->dic_foreverAtt_Float = {{"hpUP", 0.1f}};
  UI_Traits::TraitsPassData = Holder<MyDataClassObject>(std::vector<MyDataClass>(10));
  Log().Clear();
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  // A spoiled hp value makes the refill visible; without it the comparison below could pass on the
  // result of the first run.
  hero->_hp = 1;
  hero->GetSetAtt();
  EXPECT_FLOAT_EQ(hero->_hp, hero->_allhp);  // refilled: the assembly ran to its end
  EXPECT_FLOAT_EQ(hero->_timer, 0.95f * hero->_ratetime);
  EXPECT_FLOAT_EQ(hero->_crit_Get, (*save_).GetNewWeaAttDic(1, 1)["critP"]);
  // The assembly has run more than once since the log was cleared, yet each missing key may leave
  // a single line.
  EXPECT_EQ(Log().Count("permanent crit is missing"), 1);
  EXPECT_EQ(Log().Count("trait 26 is missing"), 1);
}

TEST_F(AssemblyTest, NoHpAtAllGivesOneOfOne) {
  // Trait 0 cancels the star and soul factor exactly: the hero would be born with 0 of 0 hp.
  const TankDataClass row = (*save_->dataTankM)[kLine];
  const float factor = 1 + save_->AWGetStarUpAtt(row, 4)["hpUP"] + save_->AWGetSoulAtt(row, kLine)["hpUP"];
  // The first hp bracket becomes 1 + star + soul - (1 + star + soul) = 0, so the whole product is
  // 0 whatever the other factors are.
  UI_Traits::TraitsData = Holder<TraitsDataClassObject>({Trait(0, -factor)});
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  EXPECT_FLOAT_EQ(hero->_allhp, 1);
  EXPECT_FLOAT_EQ(hero->_hp, 1);
  // The floor of 1 also gives the hp share a usable divisor.
  EXPECT_FLOAT_EQ(hero->RemainPerHP(), 1);
}

TEST_F(AssemblyTest, WashedOutThornsTalentClearsTheFlag) {
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->buff_antiHalo);
  save_->dic_ChKey_TalentIDs[kLine] = {{0, 1}, {1, -1}, {2, 2}};
  hero->GetSetAtt();
  EXPECT_FLOAT_EQ(hero->_talentBuff_JingJiCK, 0);
  EXPECT_FALSE(hero->buff_antiHalo);
}

TEST_F(AssemblyTest, TraitLevelsAndTalentSlots) {
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  // Trait 15 at 0.9 gives no extra level: slot 0 is level 4, break-through entry 0.
  UI_Traits::TraitsData = Holder<TraitsDataClassObject>({Trait(15, 0.9f)});
  auto talents = hero->AWGetTalentDic(0, 0, 0);
  // Level 4 takes the first break-through entry: 0.03 + 0.01 + 0.1 = 0.14. At level 5, as in the
  // full assembly, the second entry makes it 0.15.
  EXPECT_FLOAT_EQ(talents[0], 0.03f + 0.01f + 0.1f);
  EXPECT_FLOAT_EQ(talents[3], 0);  // the unrecommended lines add only their third attribute
  // A row for every hero works without the hero's list: line 2 at level 1, star 1.
  (*save_->dataTalent->Table->Rows)[2].b_recomAll = true;
  EXPECT_FLOAT_EQ(hero->AWGetTalentDic(0, 0, 0)[3], 0.03f + 0.01f + 0.5f);
  (*save_->dataTalent->Table->Rows)[2].b_recomAll = false;
  // The same talent in two slots adds up under the same keys.
  save_->dic_ChKey_TalentIDs[kLine] = {{0, 0}, {1, 0}};
  talents = hero->AWGetTalentDic(0, 0, 0);
  EXPECT_FLOAT_EQ(talents[17], 2 * (0.2f + 0.1f + 0.1f));
  // The result has 64 keys, including those no talent feeds, which read 0.
  EXPECT_EQ(talents.size(), 64u);
}

TEST_F(AssemblyTest, NegativeKeyAndOpponentHeroes) {
  TankAI* hero = Build();
  ASSERT_NE(hero, nullptr);
  // A negative chKey stands for no hero row: level 0, and traits and talents with nothing but
  // zeros.
  hero->chKey = -3;
  EXPECT_EQ(hero->AWGetTankLevel(), 0);
  for (const auto& [k, v] : hero->AWGetTraitsDic()) EXPECT_FLOAT_EQ(v, 0) << k;
  for (const auto& [k, v] : hero->AWGetTalentDic(1, 1, 1)) EXPECT_FLOAT_EQ(v, 0) << k;

  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  // An opponent reads TeamDataManager instead of the save, so the numbers differ on purpose from
  // level 12 and talent level 2. The manager has to be filled before Hero() creates the opponent,
  // because its level is checked right after.
  team->dic_ChKey_Level[kLine] = 30;
  team->dic_ChKey_TalentIDs[kLine] = {{1, 0}};
  team->dic_TalentLine_Level[0] = 5;
  TankAI* opponent = Hero(kLine, "InGround", true);
  ASSERT_NE(opponent, nullptr);
  EXPECT_EQ(opponent->_level, 30);
  // The save does hold traits for this same line; they must not reach an opponent.
  for (const auto& [k, v] : opponent->AWGetTraitsDic()) EXPECT_FLOAT_EQ(v, 0) << k;
  // Talent level 5 adds four steps: 0.2 + 0.4 + 0.1 = 0.7, against 0.4 for the player's own hero.
  EXPECT_FLOAT_EQ(opponent->AWGetTalentDic(0, 0, 0)[17], 0.2f + 0.1f * 4 + 0.1f);
}

}  // namespace
