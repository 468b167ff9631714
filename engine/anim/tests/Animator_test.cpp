/*
 * Drives an Animator through engine frames and checks its states, parameters and events. The
 * fixture builds a hero with an Animator and a Relay, which logs each event with the frame it
 * arrived in, and loads the controller from UnitController. Frames steps the engine by 0.1 s
 * unless told otherwise, so expected times are written as frame counts. The tests with case tables
 * call SetUp again for each case, to start with a new hero and an empty log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Relays events the way a unit's event component does.
class Relay : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> log;
  void OnAnimationEvent(const AnimationEvent& e) override {
    // Gives entries such as "Start@1", so a test can check both which event fired and when.
    log.push_back(e.functionName + "@" + std::to_string(Time::frameCount()));
  }
};

// The attack clip lists its 0.5 s event before the one at 0 s, so loading has to sort them. Skill
// has no transition, and Attack is left only by its exit time.
RuntimeAnimatorController UnitController() {
  RuntimeAnimatorController c;
  c.name = "unit";
  c.data = nlohmann::json::parse(R"({
    "defaultState": "Idle",
    "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Skill", "type": "Trigger"},
                   {"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float", "default": 1}],
    "clips": [{"name": "idle", "length": 1, "loop": true, "events": [{"function": "Step", "time": 0.25}]},
              {"name": "attack", "length": 1, "events": [{"function": "AttackTime", "time": 0.5},
                                                        {"function": "Start", "time": 0}]},
              {"name": "run", "length": 0.5, "loop": true}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Attack", "clip": "attack", "speedParameter": "Speed"},
               {"name": "Run", "clip": "run"}],
    "transitions": [{"from": "Any", "to": "Attack", "trigger": "Attack"},
                    {"from": "Attack", "to": "Idle", "exitTime": 1.0},
                    {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "mode": "If"}]},
                    {"from": "Run", "to": "Idle", "conditions": [{"param": "Run", "mode": "IfNot"}]}]
  })");
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame count starts from zero after this, which the expected "Start@1" relies on.
    ProcessState::ResetAll();
    go_ = GameObject::Create("hero");
    anim_ = go_->AddComponent<Animator>();
    relay_ = go_->AddComponent<Relay>();
    anim_->SetController(UnitController());
  }
  void TearDown() override { ProcessState::ResetAll(); }
  static void Frames(int n, float dt = 0.1f) { Engine::Get().StepFrames(n, dt); }
  std::string State() const { return anim_->GetCurrentAnimatorStateInfo().name; }

  // Plain pointers that the fixture does not delete; each SetUp points them at new objects.
  GameObject* go_;
  Animator* anim_;
  Relay* relay_;
};

TEST_F(AnimatorTest, EventFiresOnTheFrameItsClipTimeIsReached) {
  // The event lies at 0.5 s, so wantFrame is 0.5 divided by 0.1 x timeScale x speed, rounded up.
  // At scale 2.3 the clip time runs 0.23, 0.46, 0.69, which gives frame 3.
  struct Case {
    float timeScale, speed;
    int wantFrame;  // frames of 0.1 s after the attack starts
  } cases[] = {{1, 1, 5}, {2, 1, 3}, {0.5f, 1, 10}, {1, 2, 3}, {2.3f, 1, 3}};
  for (const auto& c : cases) {
    SetUp();
    Time::SetTimeScale(c.timeScale);
    anim_->speed = c.speed;
    anim_->Play("Attack");
    int start = Time::frameCount();
    // Enough for the slowest case, which needs 10 frames. Faster cases finish the attack and
    // return to idle, so exactly one hit also shows that the event does not repeat.
    Frames(12);
    std::vector<std::string> hits;
    // The log also holds Start and idle's Step events, so only entries with this prefix count.
    for (auto& l : relay_->log)
      if (l.rfind("AttackTime", 0) == 0) hits.push_back(l);
    ASSERT_EQ(hits.size(), 1u) << c.timeScale << " x" << c.speed;
    EXPECT_EQ(hits[0], "AttackTime@" + std::to_string(start + c.wantFrame)) << c.timeScale << " x" << c.speed;
  }
}

// A state naming a speed parameter runs at its speed times that float.
TEST_F(AnimatorTest, SpeedParameterScalesItsState) {
  // At 2.5 a frame adds 0.25 s, so the second frame lands exactly on 0.5 s.
  struct Case {
    float param;
    int wantFrame;
  } cases[] = {{1, 5}, {2.5f, 2}, {0.5f, 10}};
  for (const auto& c : cases) {
    SetUp();
    anim_->SetFloat("Speed", c.param);
    anim_->Play("Attack");
    const int start = Time::frameCount();
    Frames(12);
    std::vector<std::string> hits;
    for (auto& l : relay_->log)
      if (l.rfind("AttackTime", 0) == 0) hits.push_back(l);
    ASSERT_EQ(hits.size(), 1u) << c.param;
    EXPECT_EQ(hits[0], "AttackTime@" + std::to_string(start + c.wantFrame)) << c.param;
    // After 12 frames only the 0.5 case, at 0.6 s, is still in Attack. The others are back in
    // Idle, which names no speed parameter and so reports 1.
    EXPECT_FLOAT_EQ(anim_->GetCurrentAnimatorStateInfo().speed, State() == "Attack" ? c.param : 1) << c.param;
  }
}

TEST_F(AnimatorTest, TriggersAreTakenOnceAndResetCancels) {
  anim_->SetTrigger("Attack");
  EXPECT_EQ(State(), "Idle") << "transitions happen at the animation phase";
  Frames(1);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(anim_->GetTrigger("Attack")) << "used up";
  ASSERT_FALSE(relay_->log.empty());
  EXPECT_EQ(relay_->log.front(), "Start@1") << "an event at time 0 fires on entry";
  // The attack already ran 0.1 s in the frame it began, so ten more bring it to 1.1 s, and Idle
  // starts with the extra 0.1 s.
  Frames(10);  // attack ends after 1 s and goes back to idle
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(anim_->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f) << "time past the exit carries over";
  // Set and reset with no frame between them, so the transition never sees the trigger.
  anim_->SetTrigger("Attack");
  anim_->ResetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  anim_->SetTrigger("Skill");  // no transition uses it: it stays set
  Frames(2);
  EXPECT_TRUE(anim_->GetTrigger("Skill"));
  anim_->ResetAllTriggers();
  EXPECT_FALSE(anim_->GetTrigger("Skill"));
  anim_->SetTrigger("Nope");
  EXPECT_TRUE(LogSink::Get().Contains("Parameter 'Nope' does not exist."));
}

TEST_F(AnimatorTest, BoolsFloatsAndLoopingEvents) {
  anim_->SetBool("Run", true);
  Frames(1);
  EXPECT_EQ(State(), "Run");
  EXPECT_TRUE(anim_->GetCurrentAnimatorStateInfo().loop);
  anim_->SetBool("Run", false);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(anim_->GetFloat("Speed"), 1);
  // Drops any Step from before, so that the count covers just the next 30 frames.
  relay_->log.clear();
  // 3 s of a 1 s clip pass its 0.25 s mark three times.
  Frames(30);  // three idle cycles
  EXPECT_EQ(relay_->log.size(), 3u);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReenabledStartsOver) {
  anim_->Play("Attack");
  anim_->SetEnabled(false);
  // 2 s would outlast the 1 s attack if the animator ran. The empty log also shows that Play alone
  // does not fire the event at time 0.
  Frames(20);
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(relay_->log.empty());
  anim_->SetEnabled(true);
  // No frame has run since enabling: the return to the default state is immediate.
  EXPECT_EQ(State(), "Idle");
  go_->SetActive(false);
  go_->SetActive(true);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ControllerSwapAndClipData) {
  auto clips = anim_->animationClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[1].name, "attack");
  EXPECT_FLOAT_EQ(clips[2].length, 0.5f);
  RuntimeAnimatorController card;
  card.name = "card";
  // With no defaultState the first state is used, and its inline clip takes the name "Show" from
  // it.
  card.data = nlohmann::json::parse(R"({"states": [{"name": "Show", "length": 2, "events": [{"function": "Gacha_Audio", "time": 1}]}],
                                        "transitions": [{"from": "Any", "to": "Show", "trigger": "Active", "canTransitionToSelf": false}]})");
  anim_->SetController(card);
  EXPECT_EQ(State(), "Show");
  EXPECT_EQ(anim_->runtimeAnimatorController()->name, "card");
  std::vector<std::string> heard;
  anim_->onAnimationEvent.AddListener([&](const AnimationEvent& e) { heard.push_back(e.functionName); });
  // Ten frames make 1 s, just reaching the event's time.
  Frames(10);
  EXPECT_EQ(heard, (std::vector<std::string>{"Gacha_Audio"}));
  RuntimeAnimatorController broken;
  broken.name = "broken";
  // A JSON string is not an object, so compiling logs an error and gives a controller without
  // states; hence the empty state name below.
  broken.data = "not an object";
  anim_->SetController(broken);
  Frames(1);
  EXPECT_TRUE(LogSink::Get().Contains("Animator controller 'broken' has no usable data"));
  EXPECT_EQ(State(), "");
}

// Numbers past the int and float ranges read as the defaults; nothing is
// converted out of range.
TEST_F(AnimatorTest, OutOfRangeNumbersInControllerDataReadAsDefaults) {
  // 1e300 fits neither float nor int, and 4294967297 is 2^32 + 1, which a plain narrowing would
  // typically turn into 1. The fractions do fit once cut: -2.9 gives -2 and 7.9 gives 7.
  RuntimeAnimatorController odd;
  odd.name = "odd";
  odd.data = nlohmann::json::parse(R"({
    "parameters": [{"name": "Big", "type": "Int", "default": 1e300},
                   {"name": "Wide", "type": "Int", "default": 4294967297},
                   {"name": "Cut", "type": "Int", "default": -2.9},
                   {"name": "Far", "type": "Float", "default": -1e300}],
    "clips": [{"name": "c", "length": 1e300, "events": [{"function": "Hit", "time": 0, "int": 1e300, "float": 1e300},
                                                      {"function": "Ok", "time": 0, "int": 7.9}]}],
    "states": [{"name": "A", "clip": "c", "speed": 1e300}, {"name": "B", "length": 1e-38, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Big", "mode": "Equals", "threshold": 3e38}]},
                    {"from": "B", "to": "A", "conditions": [{"param": "Big", "mode": "Equals", "threshold": 0}]}]
  })");
  anim_->SetController(odd);
  EXPECT_EQ(anim_->GetInteger("Big"), 0);
  EXPECT_EQ(anim_->GetInteger("Wide"), 0);
  EXPECT_EQ(anim_->GetInteger("Cut"), -2);
  EXPECT_EQ(anim_->GetFloat("Far"), 0.0f);
  std::vector<AnimationEvent> heard;
  anim_->onAnimationEvent.AddListener([&](const AnimationEvent& e) { heard.push_back(e); });
  Frames(3);
  // Both events lie at time 0 and the sort is stable, so Hit comes first and Ok second.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0].intParameter, 0);
  EXPECT_EQ(heard[0].floatParameter, 0.0f);
  EXPECT_EQ(heard[1].intParameter, 7);
  // 3e38 fits a float, so the threshold is kept as written, while Big holds its default of 0.
  EXPECT_EQ(State(), "A") << "no int equals a threshold of 3e38";
}

TEST_F(AnimatorTest, InitialisedNeedsControllerEnabledAndActive) {
  EXPECT_TRUE(anim_->isInitialized());
  anim_->SetEnabled(false);
  EXPECT_FALSE(anim_->isInitialized());
  anim_->SetEnabled(true);
  go_->SetActive(false);
  EXPECT_FALSE(anim_->isInitialized());
  // Active and enabled but without a controller, the one condition the steps above do not vary.
  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  EXPECT_FALSE(bare->isInitialized());
}

TEST_F(AnimatorTest, PhysicsModeAdvancesByPhysicsStepsOnly) {
  anim_->updateMode = AnimatorUpdateMode::AnimatePhysics;
  // Scale 0: frames pass but no physics step runs, so the state stays at its start.
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_FLOAT_EQ(anim_->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  Time::SetTimeScale(1);
  // 0.1 s frames at 0.02 s steps: five steps a frame, 0.1 s of clip time.
  Frames(1);
  // Idle's clip is 1 s long, so normalised time equals seconds here.
  EXPECT_NEAR(anim_->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace engine
