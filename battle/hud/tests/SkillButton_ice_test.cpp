/*
 * Checks the ice skill (row 4), the picture skills of other rows and the tutorial panel that
 * introduces them. A press here is a release, OnPointerUp, unlike the gun's OnPointerDown. A cast
 * reaches the enemies through SetSlow, which SlowRecorder overrides to keep each call with its
 * time, so a test can count the waves of frost. Cool-downs count game seconds, which are 2.3
 * scaled seconds each.
 */
#include "battle/heroes/TankAI.h"
#include "battle/hud/UI_InfoSkill.h"
#include "battle/hud/tests/SkillFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "lobby/NewGameManager.h"

namespace battle_hud_testing {
namespace {

// An enemy that records its slows instead of walking them off.
class SlowRecorder : public EnemyAI {
 public:
  struct Slow {
    float slow, seconds;
    bool freeze;
    // Scaled time of the call, comparable with the cast time taken from the same clock.
    double at;
  };
  std::vector<Slow> slows;
  void SetSlow(float slowPersent, float duration, bool freeze) override {
    slows.push_back({slowPersent, duration, freeze, engine::Time::clock().time});
  }
};

class IceTest : public SkillTest {
 protected:
  SlowRecorder* Slowed(const engine::Vector3& at) {
    auto* go = engine::GameObject::Create("slowed");
    go->transform()->SetPosition(at);
    auto* e = go->AddComponent<SlowRecorder>();
    e->_hp = 100;
    e->b_iAmHide = false;
    // The order of calls matters: the frost effect is placed at the first enemy of this list.
    gm_->allEnemys.push_back(e);
    return e;
  }
  SkillButton* Ice() {
    // Button has already run a frame when the mask, the text and the animator are attached, so
    // that first frame goes without them.
    SkillButton* b = Button(4);
    auto* mask = engine::GameObject::Create("lockMask", b->transform());
    b->lockMask = mask->AddComponent<engine::Image>();
    b->tx_Timr = engine::GameObject::Create("tx_Timr", b->transform())->AddComponent<engine::Text>();
    b->animator = b->gameObject()->AddComponent<engine::Animator>();
    return b;
  }
  static void Press(SkillButton* b) {
    engine::PointerEventData e;
    b->OnPointerUp(e);
  }
};

TEST_F(IceTest, EveryEnemyFreezesAgainOneSecondOnWithNewcomersAndTheHeroesWakeTheirTraits) {
  // The effect is spawned from this pool entry; its clone is then found by the template's name
  // with "(Clone)" behind it.
  GameManager::dic_effectPool["ef_hit_uskillice"] = engine::Templates::Make("ef_hit_uskillice", "battle.effect");
  std::vector<TankAI*> heroes;
  for (bool hidden : {false, true}) {
    auto* go = engine::GameObject::Create(hidden ? "hidden hero" : "hero", nullptr, false);
    auto* hero = go->AddComponent<TankAI>();
    hero->b_iAmHideTank = hidden;
    hero->myPlace = Place::Ground;
    hero->_hp = 10;
    hero->_allhp = 100;
    // Half of the full 100 on top of 10 gives the 60 expected below.
    hero->_traitsBuff_Heal = 0.5f;
    hero->hpSlider = engine::GameObject::Create("hp")->AddComponent<engine::Slider>();
    heroes.push_back(hero);
  }
  GameManager::list_CreatOverTanks = heroes;
  SkillButton* b = Ice();
  SlowRecorder* a = Slowed({1, 0, 1});
  SlowRecorder* c = Slowed({2, 0, 2});
  Press(b);
  engine::GameObject* frost = engine::GameObject::Find("ef_hit_uskillice(Clone)");
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->transform()->position(), a->transform()->position()) << "at the first enemy";
  EXPECT_FLOAT_EQ(heroes[0]->_hp, 60) << "the traits heal of a hero on the field";
  EXPECT_FLOAT_EQ(heroes[1]->_hp, 10) << "a hidden hero wakes nothing";
  for (SlowRecorder* e : {a, c}) {
    ASSERT_EQ(e->slows.size(), 1u);
    // A factor of 0.01 nearly stops the enemy, and the freeze flag tells this slow from an
    // ordinary one.
    EXPECT_FLOAT_EQ(e->slows[0].slow, 0.01f);
    EXPECT_FLOAT_EQ(e->slows[0].seconds, 7.5f);
    EXPECT_TRUE(e->slows[0].freeze);
  }
  // Added after the first wave, so it can only be hit by the second: one slow against two for the
  // others.
  SlowRecorder* late = Slowed({3, 0, 3});
  const double cast = engine::Time::clock().time;
  while (engine::Time::clock().time - cast < 1.05) Step(1);
  EXPECT_EQ(a->slows.size(), 2u);
  EXPECT_EQ(late->slows.size(), 1u) << "the second wave of frost catches the newcomer";
  // Measured from the cast in scaled seconds; the 0.05 leaves room for whole frames.
  EXPECT_NEAR(a->slows[1].at - cast, 1.0, 0.05);
  EXPECT_TRUE(b->b_coolTime);
  while (engine::Time::clock().time - cast < 3.05) Step(1);
  EXPECT_EQ(engine::GameObject::Find("ef_hit_uskillice(Clone)"), nullptr) << "the effect lives 3 s";
}

TEST_F(IceTest, CoolDownCountsGameSecondsThenAwakes) {
  SkillButton* b = Ice();
  Slowed({1, 0, 1});
  // At this speed the scale and the game second cancel out, so one real second of stepping is one
  // game second of cool-down.
  engine::Time::SetTimeScale(GameManager::orginTimeScale);
  Press(b);
  // 45 game seconds: 103.5 scaled seconds.
  while (b->timer < 44.9f) engine::Engine::Get().Step(0.1f);
  // 45 of 90 s remain, so half of the mask is still filled.
  EXPECT_NEAR(b->lockMask->fillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(b->tx_Timr->text(), "45") << "the integer part of what remains";
  // This press falls into the cool-down. Both recorded slows belong to the first cast, its
  // immediate wave and the one a second later.
  Press(b);
  EXPECT_EQ(gm_->allEnemys[0]->GetComponent<SlowRecorder>()->slows.size(), 2u) << "cooling: no cast (1 + 1 delayed)";
  while (b->b_coolTime) engine::Engine::Get().Step(0.25f);
  // Each step here adds 0.25 x 2.3 = 0.575 scaled seconds, so the end can overshoot by a frame;
  // the tolerance of 1 covers it. The fixture's maximumDeltaTime of 1 leaves such long frames
  // uncut.
  EXPECT_NEAR(engine::Time::clock().time, 207, 1.0) << "90 game s are 207 scaled s";
  EXPECT_FALSE(b->lockMask->gameObject()->activeSelf());
}

TEST_F(IceTest, PassiveOnlyPromptsOtherRowsShowAndWithdrawThePictureTechnologyZeroDisables) {
  SkillButton* passive = Ice();
  passive->b_isBeiDong = true;
  // An enemy must be on the field, or an empty record would prove nothing about the passive
  // button.
  SlowRecorder* e = Slowed({1, 0, 1});
  Press(passive);
  EXPECT_TRUE(e->slows.empty());
  EXPECT_FALSE(passive->b_coolTime);

  SkillButton* other = Button(2);
  // A bare object is enough as the targeting picture, since only its presence and scale are
  // checked.
  engine::Templates::Register("test.targeting", [](const engine::Template& t, engine::Transform* parent) {
    return engine::GameObject::Create(t.name, parent, false);
  });
  other->skillImage = engine::Templates::Make("targeting", "test.targeting");
  Press(other);
  ASSERT_TRUE(other->inSkillImage);
  EXPECT_TRUE(other->b_goModelPos);
  EXPECT_FLOAT_EQ(other->inSkillImage->transform()->localScale.x, 2.7f) << "portrait";
  // The second press takes the picture back; the frame after it lets the removal happen before the
  // check.
  Press(other);
  Step(1);
  EXPECT_FALSE(other->inSkillImage);
  EXPECT_FALSE(other->b_goModelPos);

  save_->dic_TechnologyLine_Level[3] = 0;
  other->SetLockShow(3);
  EXPECT_TRUE(other->b_skillNotActive);
  save_->dic_TechnologyLine_Level[3] = 2;
  other->SetLockShow(3);
  EXPECT_FALSE(other->b_skillNotActive);
}

TEST_F(IceTest, TheTutorialClosesOnAPressThenTipsAndPointsFromHeroSixteen) {
  engine::GameObject::Create("NewGameManager")->AddComponent<NewGameManager>();
  auto* panel = engine::GameObject::Create("UI_InfoSkill");
  auto* info = panel->AddComponent<UI_InfoSkill>();
  info->info1 = engine::GameObject::Create("info1", panel->transform());
  info->info2 = engine::GameObject::Create("info2", panel->transform());
  info->StartInfoSkill();
  EXPECT_TRUE(info->info1->activeSelf());
  EXPECT_FALSE(info->info2->activeSelf());
  info->NextInfo();
  EXPECT_TRUE(info->info2->activeSelf());
  EXPECT_FALSE(info->info1->activeSelf());
  engine::InputFeed::Tap({10, 10});
  Step(2);
  // The press only scales the panel away. The object stays active because it still has to hand
  // over to the guide.
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 0);
  // A pause in between holds the hand back.
  SaveManager::gamePause = true;
  // 128 frames are 2 s, and the pause has to hold the hand-over back for all of them.
  Step(64 * 2);
  EXPECT_TRUE(panel->activeSelf()) << "waits for the pause";
  SaveManager::gamePause = false;
  Step(2);
  EXPECT_FALSE(panel->activeSelf());
  // The field has no hero 16, so the log line is the sign that the guide was asked to point at it.
  EXPECT_TRUE(Log().Contains("guide hand: no head of hero 16")) << "the guide points from hero 16";
}

}  // namespace
}  // namespace battle_hud_testing
