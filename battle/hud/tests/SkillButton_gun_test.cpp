/*
 * Checks the gun button (skill row 0): its rate of fire, its cap per window, its choice of target
 * and the states in which it must stay silent. Shots come three ways: a direct OnPointerDown, a
 * held finger fed through InputFeed, and the auto mode. The first two work without frames in
 * between or with them, while the auto mode and the window timer need Step, whose frames last 1/64
 * s. Positions go through Over, which turns a world point into the screen point above it.
 */
#include <cmath>

#include "battle/enemies/Mine.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/tests/SkillFixture.h"

namespace battle_hud_testing {
namespace {

using GunTest = SkillTest;

TEST_F(GunTest, AHeldFingerFiresEveryElevenFramesWhateverTheSpeedAutoFollowsTheSpeed) {
  for (float scale : {2.0f, 4.0f}) {
    SkillButton* b = Button(0);
    engine::Time::SetTimeScale(scale);
    // The finger rests on bare ground, so the shots do not depend on an enemy being there.
    engine::InputFeed::FingerDown(0, Over({5, 0, 5}));
    // At a gap of 11, 60 frames hold at most six shots, well below the cap of 18, so the cap
    // cannot stretch a gap.
    const std::vector<int> held = Gaps(ShotFrames(b, 60));
    engine::InputFeed::FingerUp(0);
    // 200 frames are 3.125 real seconds, longer than the 2.3 s window, so the auto run starts with
    // a fresh count.
    Step(200);  // the window turns, the cap is lifted
    ASSERT_GE(held.size(), 3u) << scale;
    for (int gap : held) EXPECT_EQ(gap, 11) << "held, scale " << scale;
    b->AutoSkill_JiguanQiang(true);
    const std::vector<int> autoGaps = Gaps(ShotFrames(b, 100));
    ASSERT_GE(autoGaps.size(), 3u) << scale;
    // The auto gap shrinks with the speed but not in proportion: doubling the scale takes it from
    // 25 frames to 18, not to half.
    for (int gap : autoGaps) EXPECT_EQ(gap, scale == 2 ? 25 : 18) << "auto, scale " << scale;
    engine::Object::Destroy(b->gameObject());
  }
}

TEST_F(GunTest, EighteenPressesInAWindowFireEighteenRobotsTheNextWaitsForTheWindow) {
  SkillButton* b = Button(0);
  engine::PointerEventData e;
  // No frame passes between the presses, so all 19 fall into one window and the last is refused.
  for (int i = 0; i < 19; ++i) b->OnPointerDown(e);
  EXPECT_EQ(b->shotsFired(), 18);
  EXPECT_TRUE(b->b_smallLock);
  // 100 frames are about 1.56 s, still inside the window; the 60 further on make it 2.5 s.
  Step(100);
  b->OnPointerDown(e);
  EXPECT_EQ(b->shotsFired(), 18) << "the window has not turned";
  Step(60);  // past 2.3 real seconds
  b->OnPointerDown(e);
  EXPECT_EQ(b->shotsFired(), 19);
}

TEST_F(GunTest, TheShotLandsOnTheHitEnemyElseTheRememberedSnatcherOrFirstValidElseTheSpawnPoint) {
  SkillButton* b = Button(0);
  engine::PointerEventData press;
  // Ground, no valid enemy: to the enemies' spawn point.
  b->OnPointerDown(press);
  ASSERT_TRUE(b->lastRobot);
  ASSERT_TRUE(GetWaypointManager::me && GetWaypointManager::me->monsterCreatPoint);
  EXPECT_EQ(b->lastRobot->endPos, GetWaypointManager::me->monsterCreatPoint->position());
  EXPECT_FLOAT_EQ(b->lastRobot->myMine->_damage, 35) << "30 and the gun bonus 5";

  EnemyAI* first = Enemy({-20, 0, 20}, "first");
  EnemyAI* snatcher = Enemy({20, 0, 20}, "snatcher");
  EnemyAI* under = Enemy({0, 0, 0}, "under");
  // The snatcher stands second in the enemy list, so picking it before "first" shows that
  // snatching outranks list order.
  snatcher->_snatchSupplyHome = 1;
  // The cases build on each other and must keep their order: the second needs the enemy remembered
  // by the first, the third kills it, and the fourth hides the snatcher and clears the memory.
  struct Case {
    const char* what;
    std::function<void()> before;
    EnemyAI* target;
  } cases[] = {
      {"the enemy under the point", [&] { engine::InputFeed::FingerDown(0, Over({0, 0, 0})); }, under},
      {"the remembered one, off the enemy", [&] { engine::InputFeed::FingerMove(0, Over({5, 0, -30})); }, under},
      {"a snatcher once the remembered one is gone", [&] { under->b_iAmDead = true; }, snatcher},
      {"the first valid enemy", [&] { snatcher->b_iAmHide = true; b->saveEnemy = {}; }, first},
  };
  for (const Case& c : cases) {
    c.before();
    // One frame lets the button see the new finger position and enemy state before the press.
    Step(1);
    // The presses and the held finger share one window; clearing the count keeps the cap from
    // swallowing this case's shot.
    b->_useSkillData0_1PassCount = 0;
    b->OnPointerDown(press);
    EXPECT_EQ(b->saveEnemy.get(), c.target) << c.what;
    EXPECT_EQ(b->lastRobot->endPos, c.target->transform()->position()) << c.what;
  }
  engine::InputFeed::FingerUp(0);
}

TEST_F(GunTest, APointOffBothLayersFiresNothingAndIsNotCounted) {
  SkillButton* b = Button(0);
  // With no enemy created either, the ray from the screen point now meets neither layer.
  engine::Object::Destroy(engine::GameObject::Find("ground"));
  Step(1);
  engine::PointerEventData e;
  b->OnPointerDown(e);
  EXPECT_EQ(b->shotsFired(), 0);
  // A press that hits nothing must not use up one of the 18 shots or leave the touch locked.
  EXPECT_EQ(b->_useSkillData0_1PassCount, 0);
  EXPECT_FALSE(b->b_touchLock);
}

TEST_F(GunTest, PausedOrDraggingNoShotEvenPressedAndTheWindowStandsStill) {
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  } cases[] = {
      {"paused", [](bool on) { SaveManager::gamePause = on; }},
      {"a Season bar dragged", [](bool on) { SeasonBox::b_dragDoing = on; }},
      {"a hero dragged", [](bool on) { GameManager::_receviedStarDrag = on ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    SkillButton* b = Button(0);
    // Let the window run a little first, so that the stored timer is a running value to compare
    // with.
    Step(10);
    const float window = b->timer;
    c.set(true);
    engine::InputFeed::FingerDown(0, Over({5, 0, 5}));
    // 30 frames would be enough for more than one shot at the held rate of 11.
    Step(30);
    engine::PointerEventData e;
    // The direct press is tried only under the pause; the two drag cases check the held finger
    // alone.
    if (SaveManager::gamePause) b->OnPointerDown(e);
    EXPECT_EQ(b->shotsFired(), 0) << c.what;
    EXPECT_EQ(b->timer, window) << c.what;
    engine::InputFeed::FingerUp(0);
    c.set(false);
    Step(2);
    engine::Object::Destroy(b->gameObject());
  }
}

TEST_F(GunTest, AStoppedClockThenDoubleSpeedLeavesTheClocksUsable) {
  SkillButton* b = Button(0);
  b->AutoSkill_JiguanQiang(true);
  // At scale 0 a clock that divides by the scale or by a zero frame time could become NaN.
  // Comparisons with NaN are false, so such a timer would not run out again, and the shot count
  // below would stay at 0.
  engine::Time::SetTimeScale(0);
  Step(30);
  engine::Time::SetTimeScale(2);
  Step(60);
  EXPECT_FALSE(std::isnan(b->timer));
  EXPECT_FALSE(std::isnan(b->small_timer));
  EXPECT_FALSE(std::isnan(b->auto_timer));
  EXPECT_GT(b->shotsFired(), 0);
}

TEST_F(GunTest, OutsideTheGunModesTheButtonIsOffAndAutoRefusedAndTheNextSetUpOpensIt) {
  for (LevelMode mode : {LevelMode::Normal, LevelMode::ChongTu, LevelMode::PaTa, LevelMode::Season, LevelMode::JinJi}) {
    // The mode has to be set before Button, which already runs the new button's first frame.
    save_->levelMode = mode;
    SkillButton* b = Button(0);
    // Asked for before the frame and again after it: neither request may stick while the button is
    // off.
    b->AutoSkill_JiguanQiang(true);
    Step(1);
    EXPECT_TRUE(b->b_skillNotActive) << static_cast<int>(mode);
    EXPECT_FALSE(b->b_autoSkillActive) << static_cast<int>(mode);
    b->AutoSkill_JiguanQiang(true);
    EXPECT_FALSE(b->b_autoSkillActive) << "refused while off";
    engine::PointerEventData e;
    b->OnPointerDown(e);
    EXPECT_EQ(b->shotsFired(), 0);
    // Back to the idle battle: its set-up opens the gun again.
    save_->levelMode = LevelMode::XunHuan;
    // Init is to reopen the button through this list, so the button has to be in it first.
    gm_->skillButtons = {b};
    gm_->Init();
    Step(1);
    EXPECT_FALSE(b->b_skillNotActive) << static_cast<int>(mode);
    b->OnPointerDown(e);
    EXPECT_EQ(b->shotsFired(), 1);
    engine::Object::Destroy(b->gameObject());
    Step(1);
  }
}

TEST_F(GunTest, NoSkillRowLeavesTheButtonOffWithALogLine) {
  // The fixture's table holds rows 0 to 4, so row 7 does not exist.
  SkillButton* b = Button(7);
  EXPECT_TRUE(b->b_skillNotActive);
  EXPECT_TRUE(Log().Contains("SkillButton: no skill row 7"));
  b->SetLockShow(-1);
  EXPECT_TRUE(b->b_skillNotActive) << "a technology change does not open a button without a row";
}

}  // namespace
}  // namespace battle_hud_testing
