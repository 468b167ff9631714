/*
 * Checks how the supply base and the home base get and lose their points, and how running out ends
 * a battle. BasesTest begins a battle with a single wave and hands the supply base a bar image and
 * a text, which its damage code updates. Results are read from the objects and from static state
 * in Home and GameManager, so a value left by one step carries over into the next.
 */
#include "battle/flow/tests/FlowFixture.h"
#include "engine/ui/Graphic.h"

namespace battle_flow_testing {
namespace {

class BasesTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetWaves({{Group("0", 1)}});
    Begin();
    supply = SupplyHome::me;
    supply->im_light = engine::GameObject::Create("bar")->AddComponent<engine::Image>();
    supply->tx_remainHp = engine::GameObject::Create("text")->AddComponent<engine::Text>();
  }
  SupplyHome* supply = nullptr;
};

TEST_F(BasesTest, SupplyBarTurnsRedAtHalfAndStaysWithinItsPoints) {
  // CreatHpSlider sets the full points to 20, so it comes before the first damage. The bar is
  // green at 11 of 20 and turns red at 10, exactly one half, when the text appears as well.
  supply->CreatHpSlider();
  ASSERT_EQ(supply->_allhp, 20);
  supply->SetDamage(9, false);
  EXPECT_EQ(supply->_hp, 11);
  EXPECT_EQ(supply->im_light->color, engine::Color(supply->color_green));
  EXPECT_FALSE(supply->tx_remainHp->gameObject()->activeSelf());
  supply->SetDamage(1, false);
  EXPECT_FLOAT_EQ(supply->im_light->fillAmount(), 0.5f);
  EXPECT_EQ(supply->im_light->color, engine::Color(supply->color_red));
  EXPECT_TRUE(supply->tx_remainHp->gameObject()->activeSelf());
  EXPECT_EQ(supply->tx_remainHp->text(), "10/20");
  // With true the amount is added: 10 + 50 is cut to 20. The next call takes 50 from 20 and stops
  // at 0, which also ends the battle.
  supply->SetDamage(50, true);
  EXPECT_EQ(supply->_hp, 20) << "never above full";
  supply->SetDamage(50, false);
  EXPECT_EQ(supply->_hp, 0) << "never below 0";
  EXPECT_EQ(GameManager::_victoryID, 2) << "at 0 the battle is lost";
  EXPECT_FALSE(GameManager::b_startBattle);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Home::_allhp, 0.0f);
  EXPECT_TRUE(save_->b_lastLevelIsFail);
}

TEST_F(BasesTest, FullPointsByModeAndNeverBelowOne) {
  save_->levelMode = LevelMode::Challenge;
  EXPECT_EQ(supply->_GetAllHP(), 50);
  save_->levelMode = LevelMode::Normal;
  auto constants = *save_->dataMyM->Table->Rows;
  // 0.6 loses its fraction and becomes 0, which is then raised to 1 and logged.
  constants[4]._count = 0.6f;
  save_->dataMyM = Holder<MyDataClassObject>(constants);
  Log().Clear();
  EXPECT_EQ(supply->_GetAllHP(), 1);
  EXPECT_TRUE(Log().Contains("supply base full points 0 below 1, using 1"));
}

TEST_F(BasesTest, XunHuanIdleDisplayArrivalsCostNothing) {
  save_->levelMode = LevelMode::XunHuan;
  supply->CreatHpSlider();
  supply->SetDamage(5, false);
  EXPECT_EQ(supply->_hp, 20);
  // Until this flag is set, XunHuan arrivals take nothing; afterwards 20 - 5 leaves 15.
  spawner_->b_battleDoingToNextNewLevel = true;
  supply->SetDamage(5, false);
  EXPECT_EQ(supply->_hp, 15);
}

TEST_F(BasesTest, HomePointsByModeAndDifficultyAndOneDefeatPerBattle) {
  struct Case {
    LevelMode mode;
    int difficulty;
    float points;
  };
  for (const Case c : {Case{LevelMode::Normal, 1, 10}, Case{LevelMode::Normal, 3, 1}, Case{LevelMode::Normal, 7, 5},
                       Case{LevelMode::ChongTu, 3, 10}, Case{LevelMode::Season, 1, 5}, Case{LevelMode::PaTa, 2, 3}}) {
    save_->levelMode = c.mode;
    save_->_difficult = c.difficulty;
    Home::me->AwkSetHomeHp();
    EXPECT_FLOAT_EQ(Home::_hp, c.points) << static_cast<int>(c.mode) << " " << c.difficulty;
  }
  Home::me->Failure();
  ASSERT_EQ(GameManager::_victoryID, 2);
  // Cleared by hand so that a second defeat would show up as 2 again. Home::b_isFalure holds it
  // back until Init resets the flag.
  GameManager::_victoryID = 0;
  Home::me->Failure();
  EXPECT_EQ(GameManager::_victoryID, 0) << "a second defeat trigger is ignored";
  gm_->Init();
  EXPECT_FALSE(Home::b_isFalure) << "the next battle can be lost again";
}

}  // namespace
}  // namespace battle_flow_testing
