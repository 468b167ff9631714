/*
 * Takes a hero from creation through start-up, placing and re-placing, and checks what the player
 * sees: entrance, weapon, animator, hp bar, level mark and colliders. Hero() returns before
 * start-up is done, so a test can break a part first and let the following frames run into the
 * gap. Otherwise five frames pass before anything is read. Whether an attempt is running depends
 * on an EnemyOpen being in the scene, so creating one halfway through a test changes what the bar
 * and the mark show.
 */
#include <gtest/gtest.h>

#include "battle/flow/EnemyOpen.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Traits.h"

namespace {

using heroes_testing::HeroTest;
constexpr int kGround = 1;  // the blade, a ground hero
constexpr float kFrame = 1.0f / 60.0f;

std::string State(TankAI* hero) { return hero->myAnimator->GetCurrentAnimatorStateInfo().name; }
// The clip differs from hero to hero, so its name is read from the audio source and then used to
// count plays.
std::string Talk(TankAI* hero) { return hero->tankTalkAudio->GetComponent<engine::AudioSource>()->clip.name; }

TEST_F(HeroTest, FirstResetHasNoEntranceAndAReplacedHeroJumpsIn) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  ASSERT_TRUE(hero->b_animatorInitOver);
  EXPECT_FALSE(hero->firstCreat);
  EXPECT_EQ(State(hero), "Idle");
  EXPECT_EQ(Plays("placeTank"), 0);
  EXPECT_EQ(hero->maHandPoint->childCount(), 1);
  EXPECT_FLOAT_EQ(hero->_hp, hero->AllHp());

  // Withdrawn and placed again: the entrance drops the model node and plays the line.
  hero->b_iAmHideTank = true;
  // Spoils the hp as well as the hidden flag, so the checks below prove that both are restored by
  // the reset.
  hero->_hp = 1;
  hero->myMapCube->TankMoveBackAndReset();
  EXPECT_TRUE(hero->b_jumpInDoing);
  EXPECT_FALSE(hero->b_iAmHideTank);
  EXPECT_FLOAT_EQ(hero->_hp, hero->AllHp());
  Frames(60);
  EXPECT_FALSE(hero->b_jumpInDoing);
  EXPECT_EQ(Plays("placeTank"), 1);
  EXPECT_EQ(Plays(Talk(hero)), 1);
  // The model's parent ends the drop at its resting height of 1.
  EXPECT_NEAR(hero->model->transform()->parent()->localPosition.y, 1.0f, 1e-4f);

  // A muted entrance is skipped once; the next one plays again.
  hero->b_OFFAudio = true;
  // The mute is used up by the reset it silences: the flag is down afterwards and the next call
  // plays the entrance.
  hero->ResetTank(true);
  EXPECT_FALSE(hero->b_jumpInDoing);
  EXPECT_FALSE(hero->b_OFFAudio);
  hero->ResetTank(true);
  EXPECT_TRUE(hero->b_jumpInDoing);
}

TEST_F(HeroTest, ReplacedHeroPlaysTheJumpInState) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  hero->ResetTank(true);
  // 0.3 scaled seconds of drop, then the state.
  Frames(20);
  EXPECT_EQ(State(hero), "JumpIn");
}

TEST_F(HeroTest, WeaponMountsOnceAndTheOffHandZeroIsSilent) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Log().Clear();
  Frames(5);
  // Start-up has already mounted this weapon; a second call with the same line must not hang
  // another copy on the hand.
  hero->GetSetMyWeaponAndAnimator(hero->_weaLine);
  EXPECT_EQ(hero->maHandPoint->childCount(), 1);
  EXPECT_EQ(hero->offHandPoint->childCount(), 0);
  EXPECT_FALSE(Log().Contains("offHandPoint"));
  EXPECT_FALSE(Log().Contains("没有挂接动画"));
}

TEST_F(HeroTest, MissingMainHandPointKeepsTheHeroUnmounted) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  // Cleared before the first frame, so start-up itself meets the missing hand point and stops: the
  // hero is never marked as initialised and still counts as newly created.
  hero->maHandPoint = nullptr;
  Frames(10);
  EXPECT_TRUE(Log().Contains("的maHandPoint是空的,取消角色创建"));
  EXPECT_FALSE(hero->b_animatorInitOver);
  EXPECT_TRUE(hero->firstCreat);
  // The skill slots load before the check, and their load builds the hp bar.
  EXPECT_TRUE(hero->b_haveSlider);
}

TEST_F(HeroTest, MissingModelStopsStartUp) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  // The model is checked earlier than the hand point: here start-up stops before even the hp bar
  // is built.
  hero->model = nullptr;
  Frames(10);
  EXPECT_TRUE(Log().Contains("model 丢失!!!!!"));
  EXPECT_FALSE(hero->b_animatorInitOver);
  EXPECT_FALSE(hero->b_haveSlider);
}

TEST_F(HeroTest, AnimatorWaitIsLoggedOnceAndThePhysicsStepRebinds) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  // A disabled animator never becomes initialised, so start-up keeps waiting. Ten frames of
  // waiting must give one log line, not ten.
  hero->model->GetComponent<engine::Animator>()->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(Log().Count("还是 !myAnimator.isInitialized"), 1);
  EXPECT_FALSE(hero->b_animatorInitOver);
  hero->myAnimator->SetEnabled(true);
  // Start-up picks up by itself once the animator is back.
  Frames(3);
  ASSERT_TRUE(hero->b_animatorInitOver);
  EXPECT_FALSE(hero->CheckAnimatorReError());
  // Losing the animator after start-up is a different case: the check reports it and moves the
  // animator to the physics step.
  hero->myAnimator->SetEnabled(false);
  EXPECT_TRUE(hero->CheckAnimatorReError());
  EXPECT_EQ(hero->myAnimator->updateMode, engine::AnimatorUpdateMode::AnimatePhysics);
}

TEST_F(HeroTest, ClipLengthsFallBackWithoutAtkOrSkillClips) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  EXPECT_FLOAT_EQ(hero->_myAtkClipLength, 0.8f);
  EXPECT_FLOAT_EQ(hero->_skillRatetime, 1.2f);
  // A controller with an idle clip alone, so the search for attack and skill clips finds nothing.
  engine::RuntimeAnimatorController bare;
  bare.data = nlohmann::json::parse(R"({"defaultState": "Idle", "clips": [{"name": "idle", "length": 1}],
                                        "states": [{"name": "Idle", "clip": "idle"}]})");
  hero->myAnimator->SetController(bare);
  // Marker values that tell the two fallbacks apart: the attack length is left as it was, while
  // the skill time is overwritten with _ratetime.
  hero->_myAtkClipLength = 6;
  hero->_skillRatetime = 0;
  hero->GetAniLength();
  EXPECT_FLOAT_EQ(hero->_myAtkClipLength, 6);
  EXPECT_FLOAT_EQ(hero->_skillRatetime, hero->_ratetime);
}

// The bar parts are hidden by scale, 0 or 1, so the scale of the first child tells whether they
// show.
float PartScale(TankAI* hero) { return hero->hpSlider->transform()->GetChild(0)->localScale.x; }

TEST_F(HeroTest, BarPartsShowOnlyForAGroundHeroInARealAttempt) {
  TankAI* idle = Hero(kGround);
  ASSERT_NE(idle, nullptr);
  Frames(5);
  ASSERT_TRUE(idle->b_haveSlider);
  EXPECT_FLOAT_EQ(PartScale(idle), 0);  // no attempt runs
  EXPECT_EQ(idle->hpSlider->transform()->parent(), gm_->bloodBox.get());
  EXPECT_FLOAT_EQ(idle->hpSlider->value(), 1);
  EXPECT_FALSE(idle->zsSlider->gameObject()->activeSelf());

  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  // The bar was set up while no attempt was running and has to be reset to take notice of the new
  // one.
  idle->ResetSlider();
  EXPECT_FLOAT_EQ(PartScale(idle), 1);
  TankAI* table = Hero(kGround, "InTable");
  TankAI* opponent = Hero(kGround, "InGround", true);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(opponent, nullptr);
  Frames(5);
  EXPECT_FLOAT_EQ(PartScale(table), 0);
  EXPECT_EQ(opponent->hpSlider->transform()->parent(), gm_->bloodBoxEnemy.get());
  EXPECT_FALSE(opponent->IAmHideTank());
  // Even with the flag set, an enemy-base hero does not report itself as hidden.
  opponent->b_iAmHideTank = true;
  EXPECT_FALSE(opponent->IAmHideTank());
}

TEST_F(HeroTest, WhiteBarSinksTowardTheHpAndTheLowHpSpritesReturnAtFortyFivePercent) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  auto* ui = hero->hpSlider->gameObject()->GetComponent<UI_HpSlider>();
  hero->_hp = 0.5f * hero->AllHp();
  hero->ReShowHpSlider();
  // A step of 0.5 lowers the white bar by 0.32. The next, twice as long, would overshoot, so it
  // stops at the hp share of 0.5.
  hero->SliderStep(0.5f);
  EXPECT_NEAR(hero->whiteSlider->value(), 1 - 0.32f, 1e-5f);
  hero->SliderStep(1.0f);
  EXPECT_FLOAT_EQ(hero->whiteSlider->value(), 0.5f);
  // The low-hp sprite is switched on by hand, to show that exactly 45 % is already enough to
  // switch it back.
  ui->b_lowSprite = true;
  hero->_hp = 0.45f * hero->AllHp();
  hero->HPColorToBack();
  EXPECT_FALSE(ui->b_lowSprite);
}

TEST_F(HeroTest, LevelMarkNeedsTheOpenedLevelNoAttemptAndUnspentPoints) {
  TankAI* hero = Hero(kGround);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  ASSERT_TRUE(hero->ts_myLevelMark);
  auto shown = [&] { return hero->ts_myLevelMark->gameObject()->activeSelf(); };
  // Three stars with no traits chosen leave points to spend, so the opened level is the one
  // condition missing at first.
  save_->dic_ChKey_Star[kGround] = 3;
  save_->dic_ChKey_TraitsID[kGround] = {};
  save_->dic_levelOpen.erase("1|40008");
  hero->ShowMyLevelMarks();
  EXPECT_FALSE(shown());
  save_->dic_levelOpen["1|40008"] = 1;
  hero->ShowMyLevelMarks();
  ASSERT_TRUE(shown());
  EXPECT_EQ(hero->ts_myLevelMark->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text(),
            std::to_string(UI_Traits::_ChRemainPoint(kGround)));
  EXPECT_TRUE(hero->ts_myLevelMark->GetChild(2)->gameObject()->activeSelf());
  // With no stars there are no points left, and the mark goes although the level is still open.
  save_->dic_ChKey_Star[kGround] = 0;
  hero->ShowMyLevelMarks();
  EXPECT_FALSE(shown());
  // The points are put back first, so the running attempt is the sole reason left for the mark to
  // stay hidden.
  save_->dic_ChKey_Star[kGround] = 3;
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  hero->HideMyLevelMarks();
  hero->ShowMyLevelMarks();
  EXPECT_FALSE(shown());
}

TEST_F(HeroTest, DownStateQueriesAndColliders) {
  TankAI* table = Hero(kGround, "InTable");
  ASSERT_NE(table, nullptr);
  table->myPlace = Place::Table;
  Frames(5);
  auto* bar = engine::GameObject::Create("relife");
  // The same revive bar is present for both checks: on the table the hero does not count as down,
  // on the ground it does.
  table->relifeSlider = bar->AddComponent<engine::Slider>();
  EXPECT_FALSE(table->B_IAmDead());
  table->myPlace = Place::Ground;
  EXPECT_TRUE(table->B_IAmDead());
  EXPECT_FALSE(table->PlaceInGround());

  const engine::Vector3 centre = table->myNoOnBoxC->center;
  table->OFF_MyCollider();
  // The box is switched off by moving its centre far away, while the range sphere stays enabled.
  // Switching on has to bring the old centre back.
  EXPECT_FLOAT_EQ(table->myNoOnBoxC->center.x, 4000);
  EXPECT_TRUE(table->RangeSphere()->enabled());
  table->ON_MyCollider();
  EXPECT_FLOAT_EQ(table->myNoOnBoxC->center.y, centre.y);
}

}  // namespace
