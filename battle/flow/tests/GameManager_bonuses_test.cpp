/*
 * Checks how the controller turns saved bonuses into live effects: round-limited buffs with their
 * HUD icons, permanent bonuses from technology and handbook, and the round counts that steer the
 * ad merchant. Round buffs live twice, as remaining rounds and values in the save state and as
 * static totals on GameManager, and the tests compare both sides with the icon texts. Permanent
 * bonuses are rebuilt by ResetForeverAtt from the tables and levels a test has set just before.
 */
#include <string>

#include "battle/flow/MapCube.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "store/UI_ADBusinessman.h"
#include "ui/UIManager.h"

namespace battle_flow_testing {
namespace {

// The battle-scene controller with the four round-buff icons of the HUD.
class BonusesTest : public FlowTest {
 protected:
  // The base SetUp sets Normal mode, so XunHuan must be set after it and before Begin, which
  // starts the controller. The icons follow Begin because they are pushed into the controller's
  // own list.
  void SetUp() override {
    FlowTest::SetUp();
    save_->levelMode = LevelMode::XunHuan;
    Begin();
    auto* box = engine::GameObject::Create("roundBuffs");
    animator = box->AddComponent<engine::Animator>();
    // Starts switched off, so that an enabled animator later proves that a buff grant switched it
    // on.
    animator->SetEnabled(false);
    for (int i = 0; i < 4; ++i) {
      auto* icon = engine::GameObject::Create("buff_" + std::to_string(i), box->transform(), false);
      engine::GameObject::Create("tx_up", icon->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("tx_remainRound", icon->transform())->AddComponent<engine::Text>();
      gm_->roundBuffIcons.push_back(icon->transform());
    }
  }
  engine::GameObject* Icon(int i) const { return gm_->roundBuffIcons[static_cast<std::size_t>(i)]->gameObject(); }
  std::string IconText(int i, const std::string& child) const {
    return UIManager::GetChild(gm_->roundBuffIcons[static_cast<std::size_t>(i)].get(), child)
        ->gameObject()
        ->GetComponent<engine::Text>()
        ->text();
  }
  // Replaces the technology table and keeps the order of the rows. The order matters because
  // dic_TechnologyLine_Level is keyed by row index, not by _attType.
  void Technology(std::vector<std::pair<int, std::string>> rows) {
    std::vector<TechnologyDataClass> table;
    for (auto& [type, values] : rows) {
      TechnologyDataClass r{};
      r._attType = type;
      r.attEvery100 = values;
      table.push_back(r);
    }
    save_->dataTechnologyM = Holder<TechnologyDataClassObject>(table);
  }
  engine::Animator* animator = nullptr;
};

// Rounds add up while the value does not: 5 - 1 - 1 + 1 = 4 rounds, still at 0.5 and not 1.0.
TEST_F(BonusesTest, ReFightOnARunningBuffAddsARoundAndKeepsTheValue) {
  // The ad merchant's "damage" buff of five rounds, two of them over.
  gm_->UpAllTankAttMoreRound("damage", 0.5f, 5, false);
  gm_->MinusOneRoundAllTankAtt();
  gm_->MinusOneRoundAllTankAtt();
  ASSERT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 3);
  // The re-fight: one more round at the same 0.5.
  gm_->UpAllTankAttMoreRound("damage", 0.5f, 1, false);
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 4);
  EXPECT_FLOAT_EQ(save_->dic_allTankUp_RoundAtt.at("damage"), 0.5f);
  EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0.5f);
  EXPECT_EQ(IconText(0, "tx_remainRound"), "4");
  EXPECT_EQ(IconText(0, "tx_up"), "+50%");
  // A stopped buff's count was raised to 0 before a new grant adds to it.
  save_->dic_allTankUp_reaminRound["offseteDefen"] = -2;
  // Counts from 0, so 0 + 1 = 1; adding to the stored -2 would give -1 and the new buff would have
  // no round left.
  gm_->UpAllTankAttMoreRound("offseteDefen", 0.5f, 1, false);
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("offseteDefen"), 1);
}

// Two buffs of different length show that they end separately. The first call takes damage from 1
// to 0 and offseteDefen from 2 to 1; the second ends offseteDefen too, and with no icon left the
// animator stops.
TEST_F(BonusesTest, LastRoundEndsTheBuffHidesItsIconAndStopsTheIconAnimator) {
  gm_->UpAllTankAttMoreRound("damage", 0.5f, 1, false);
  gm_->UpAllTankAttMoreRound("offseteDefen", 0.5f, 2, false);
  EXPECT_TRUE(Icon(0)->activeSelf());
  EXPECT_TRUE(Icon(1)->activeSelf());
  EXPECT_TRUE(animator->enabled());
  gm_->MinusOneRoundAllTankAtt();
  EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0);
  EXPECT_FALSE(Icon(0)->activeSelf());
  // An ended buff keeps its count entry at 0 but loses its value entry, so code that reads the
  // value must first check that the key exists.
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 0) << "the count stays at 0";
  EXPECT_FALSE(save_->dic_allTankUp_RoundAtt.contains("damage"));
  EXPECT_TRUE(animator->enabled()) << "another icon is still shown";
  EXPECT_EQ(IconText(1, "tx_remainRound"), "1");
  gm_->MinusOneRoundAllTankAtt();
  EXPECT_FLOAT_EQ(GameManager::_allTankOffsetDefenUp, 0);
  EXPECT_FALSE(Icon(1)->activeSelf());
  EXPECT_FALSE(animator->enabled());
  gm_->MinusOneRoundAllTankAtt();
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 0) << "never below 0";
}

TEST_F(BonusesTest, IconTextsByKeyAndValue) {
  struct Case {
    const char* key;
    float value;
    int icon;
    const char* text;
  };
  // The key picks the icon and the text form. Gold shows a multiplier, 1 + 1.0 = "x2", the others
  // a percentage, 0.15 = "+15%". The unknown key "other" falls back to icon 0, which it shares
  // with damage.
  for (const Case& c : {Case{"damage", 0.5f, 0, "+50%"}, Case{"gold", 1.0f, 3, "x2"},
                        Case{"offseteDefen", 0.15f, 1, "+15%"}, Case{"other", 0.07f, 0, "+7%"}}) {
    gm_->UpAllTankAttMoreRound(c.key, c.value, 5, false);
    EXPECT_TRUE(Icon(c.icon)->activeSelf()) << c.key;
    EXPECT_EQ(IconText(c.icon, "tx_up"), c.text) << c.key;
  }
  // The static holds the added part, 1, while the icon shows the resulting factor, 2.
  EXPECT_EQ(GameManager::_goldMultiplier, 1);
  // No rounds counted: the effect alone.
  gm_->UpAllTankAttMoreRound("damage", 0.25f, -1, false);
  EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0.25f);
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 5);
}

// Init clears the static effects and hides the icons in the other modes without touching the saved
// rounds. Back in XunHuan it rebuilds both from the save state, so a detour through another mode
// costs the player no buff.
TEST_F(BonusesTest, OtherModesClearTheEffectsAndXunHuanRestoresThem) {
  gm_->UpAllTankAttMoreRound("damage", 0.5f, 3, false);
  gm_->UpAllTankAttMoreRound("gold", 1.0f, 2, false);
  for (LevelMode mode : {LevelMode::BossFight, LevelMode::Season}) {
    save_->levelMode = mode;
    gm_->Init();
    EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0);
    EXPECT_FALSE(Icon(0)->activeSelf());
    EXPECT_FALSE(Icon(3)->activeSelf());
    EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 3) << "counts are kept";
  }
  save_->levelMode = LevelMode::XunHuan;
  gm_->Init();
  EXPECT_FLOAT_EQ(GameManager::_allTankDamageUp, 0.5f);
  EXPECT_TRUE(Icon(0)->activeSelf());
  EXPECT_EQ(IconText(0, "tx_remainRound"), "3");
  EXPECT_EQ(IconText(3, "tx_up"), "x2");
  EXPECT_EQ(save_->dic_allTankUp_reaminRound.at("damage"), 3) << "restoring changes no count";
}

TEST_F(BonusesTest, TechnologyBandsSumPerLevelReachedAndOnlyTheFirstMachineGunLineCounts) {
  // Row 0 has another type, and the third row is a second line of type 4 at level 900. If that one
  // counted as well, its sevens would raise every expected sum.
  Technology({{0, "9|9"}, {4, "2|3"}, {4, "7|7"}});
  struct Case {
    int level;
    float gun;
  };
  // A band covers 300 levels and pays its number for each level reached: 450 gives 300 * 2 + 150 *
  // 3 = 1050, and 300 gives 600. Level 3001 lies past the tenth band and gives 0 in total.
  for (const Case c : {Case{450, 1050}, Case{0, 0}, Case{3001, 0}, Case{300, 600}}) {
    save_->dic_TechnologyLine_Level = {{0, 10}, {1, c.level}, {2, 900}};
    gm_->ResetForeverAtt(true);
    EXPECT_FLOAT_EQ(gm_->dic_foreverAtt_Float.at("sk_Gun"), c.gun) << c.level;
  }
  // A text without "|" gives nothing; a band the text does not reach counts 0, logged.
  gm_->dic_foreverAtt_Float = {};
  gm_->AddTechnologyAtt("5", 100);
  EXPECT_FALSE(gm_->dic_foreverAtt_Float.contains("sk_Gun"));
  // Cleared so that the message found below can only come from the next call. Level 700 reaches
  // 100 levels into a third band that "2|3" lacks, hence the + 0.
  Log().Clear();
  gm_->AddTechnologyAtt("2|3", 700);
  EXPECT_FLOAT_EQ(gm_->dic_foreverAtt_Float.at("sk_Gun"), 600 + 900 + 0);
  EXPECT_TRUE(Log().Contains("科技数值缺少第3段，按0计算: 2|3"));
}

TEST_F(BonusesTest, TechnologyValueOfALevelIsItsBand) {
  Technology({{4, "1|2|3|4|5|6|7|8|9|10"}});
  struct Case {
    int level;
    float value;
  };
  // Bands are closed at their upper end: 300 is still in the first, 301 opens the second, and 3000
  // is the last level of the tenth. Here the result is the band's own number, not a sum over
  // levels.
  for (const Case c : {Case{1, 1}, Case{300, 1}, Case{301, 2}, Case{600, 2}, Case{601, 3}, Case{3000, 10},
                       Case{3001, 0}})
    EXPECT_FLOAT_EQ(GameManager::TechnologyNowLevelAdd(c.level), c.value) << c.level;
  Technology({{4, "1|2"}});
  Log().Clear();
  // Level 700 falls in the third band, 601 to 900, which "1|2" does not have.
  EXPECT_FLOAT_EQ(GameManager::TechnologyNowLevelAdd(700), 0);
  EXPECT_TRUE(Log().Contains("科技数值缺少第3段，按0计算: 1|2"));
}

TEST_F(BonusesTest, PermanentBonusesPresetTheirKeysAndAddTheHandbookOutsideSeason) {
  Technology({{4, "2|3"}});
  save_->dic_TechnologyLine_Level = {{0, 100}};
  save_->dic_handBookAtt_Float = {{"damage", 0.1f}, {"newKey", 2}};
  gm_->ResetForeverAtt(true);
  // Fifteen preset keys plus "newKey" make 16, so "damage" and "sk_Gun" were filled in place
  // rather than added. The gun bonus is 100 levels * 2 = 200.
  EXPECT_EQ(gm_->dic_foreverAtt_Float.size(), 16u);
  EXPECT_FLOAT_EQ(gm_->dic_foreverAtt_Float.at("damage"), 0.1f);
  EXPECT_FLOAT_EQ(gm_->dic_foreverAtt_Float.at("newKey"), 2);
  EXPECT_FLOAT_EQ(gm_->dic_foreverAtt_Float.at("sk_Gun"), 200);
  save_->levelMode = LevelMode::Season;
  gm_->ResetForeverAtt(true);
  // The rebuild starts from the presets: "newKey" is gone, and technology is left out as well as
  // the handbook, since sk_Gun is 0 again.
  EXPECT_EQ(gm_->dic_foreverAtt_Float.size(), 15u);
  for (const auto& [key, value] : gm_->dic_foreverAtt_Float) EXPECT_FLOAT_EQ(value, 0) << key;
}

TEST_F(BonusesTest, FiveCleanRoundsForceTheMerchantsLineFiveAndAWoundedGroundHeroResetsTheCount) {
  auto* merchant = engine::GameObject::Create("ADBusinessman")->AddComponent<UI_ADBusinessman>();
  auto* cell = engine::GameObject::Create("G=1");
  cell->tag = "InGround";
  auto* tank = engine::GameObject::Create("tank")->AddComponent<TankAI>();
  tank->myMapCube = cell->AddComponent<MapCube>();
  tank->_hp = tank->_allhp = 100;
  GameManager::list_CreatOverTanks = {tank};
  for (int i = 0; i < 4; ++i) gm_->SaveRoundTankStatus();
  EXPECT_EQ(merchant->_specifyLine, 0);
  tank->_hp = 50;  // wounded in the fifth round
  gm_->SaveRoundTankStatus();
  EXPECT_EQ(gm_->dic_allTank_round.at("groundHpFull"), 0);
  tank->b_iAmHideTank = true;  // a hidden hero does not count
  for (int i = 0; i < 5; ++i) gm_->SaveRoundTankStatus();
  EXPECT_EQ(merchant->_specifyLine, 5);
  EXPECT_EQ(gm_->dic_allTank_round.at("groundHpFull"), 0) << "the count starts again";
  // Two rounds with a hero down force line 4.
  merchant->_specifyLine = 0;
  GameManager::b_adStatus_oneTankDead = true;
  gm_->SaveRoundTankStatus();
  EXPECT_FALSE(GameManager::b_adStatus_oneTankDead) << "cleared after each check";
  GameManager::b_adStatus_oneTankDead = true;
  gm_->SaveRoundTankStatus();
  EXPECT_EQ(merchant->_specifyLine, 4);
  // The list is static and outlives the test, so the pointer to this hero must not stay in it.
  GameManager::list_CreatOverTanks.clear();
}

}  // namespace
}  // namespace battle_flow_testing
