/*
 * Checks how coroutines, delayed calls and physics steps advance as frames pass. Runner supplies
 * small routines that note the frame number or an event when they go on, and the fixture hands one
 * Runner to the test. A typical test starts a routine, steps the engine by a set number of frames,
 * then compares the notes with frames worked out by hand. Time scale, clock and scheduler are
 * reached engine-wide, so a setting must come before the frames it is to affect.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

// Routines started on one Runner share its two lists, so a test that starts several reads their
// merged order. Arguments are taken by value because the coroutine outlives the call that made it.
class Runner : public Component {
 public:
  std::vector<int> resumedAt;  // frame numbers
  std::vector<std::string> events;
  bool flag = false;

  Routine WaitScaled(float s) {
    co_await WaitForSeconds(s);
    resumedAt.push_back(Time::frameCount());
  }
  Routine WaitReal(float s) {
    co_await WaitForSecondsRealtime(s);
    resumedAt.push_back(Time::frameCount());
  }
  Routine Frames(int n) {
    events.push_back("begin");
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      resumedAt.push_back(Time::frameCount());
    }
  }
  Routine Until() {
    // The condition captures this and reads flag afresh at each test, so a later change to flag is
    // seen.
    co_await WaitUntil([this] { return flag; });
    resumedAt.push_back(Time::frameCount());
  }
  Routine Child() {
    co_await NextFrame{};
    co_await NextFrame{};
    events.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    events.push_back("parent resumed");
  }
  Routine Phases() {
    co_await WaitForFixedUpdate{};
    events.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
    co_await WaitForEndOfFrame{};
    events.push_back("end of frame");
  }
  Routine Throws() {
    // The wait comes first, so the exception leaves the body during a later frame and not inside
    // StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
};

class RoutineTest : public EngineTest {
 protected:
  Runner* runner() {
    if (!runner_) runner_ = GameObject::Create("runner")->AddComponent<Runner>();
    return runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceAndOneFrameWaitResumesNextFrame) {
  runner()->StartCoroutine(runner()->Frames(3));
  EXPECT_EQ(runner()->events, std::vector<std::string>{"begin"}) << "runs up to its first wait at once";
  Frames(4);
  EXPECT_EQ(runner()->resumedAt, (std::vector<int>{1, 2, 3}));
}

// At time scale 2.3 with 1/60 s frames, each frame adds 0.038333 s of scaled time.
struct ScaledCase {
  float seconds;
  // The smallest n with n * 0.038333 >= seconds, but at least 1, since a wait of zero still takes
  // one frame. For 0.04 s that is 2: one frame gives 0.0383 s, two give 0.0767 s.
  int expectedFrame;
  friend void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.seconds << "s"; }
};

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledWaitTest, ResumesOnFirstFrameWhoseScaledTimeReachesTheWait) {
  Time::SetTimeScale(2.3f);
  runner()->StartCoroutine(runner()->WaitScaled(GetParam().seconds));
  Frames(100);
  ASSERT_EQ(runner()->resumedAt.size(), 1u);
  EXPECT_EQ(runner()->resumedAt[0], GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(TimeScale23, ScaledWaitTest,
                         ::testing::Values(ScaledCase{0.0f, 1}, ScaledCase{0.03f, 1}, ScaledCase{0.04f, 2},
                                           ScaledCase{1.0f, 27},   // 26 frames give 0.99667 s
                                           ScaledCase{2.3f, 60})); // exactly 60 frames

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsAndPhysicsButNotRealtime) {
  Time::SetTimeScale(0);
  runner()->StartCoroutine(runner()->WaitScaled(0.1f));
  runner()->StartCoroutine(runner()->WaitReal(0.5f));
  // 0.5 s of real time is 30 frames of 1/60 s; the remaining 90 show that the scaled wait stays
  // held.
  Frames(120);
  EXPECT_EQ(runner()->resumedAt, std::vector<int>{30}) << "only the unscaled wait ends";
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  Time::SetTimeScale(1);
  // 0.1 s at scale 1 is 6 frames: the held wait still had its full length to run.
  Frames(6);
  EXPECT_EQ(runner()->resumedAt.size(), 2u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDisablingDoesNot) {
  runner()->StartCoroutine(runner()->Frames(10));
  Frames(2);
  runner()->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(runner()->resumedAt.size(), 4u) << "a disabled component keeps its routines";
  // Turning the object back on at once shows that the deactivation itself ends the routine and
  // that activation does not pick it up again.
  runner()->gameObject()->SetActive(false);
  runner()->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(runner()->resumedAt.size(), 4u) << "deactivation ended the routine";
  EXPECT_EQ(Engine::Get().scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  runner()->gameObject()->SetActive(false);
  auto h = runner()->StartCoroutine(runner()->Frames(1));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(Log().Contains("inactive"));
}

TEST_F(RoutineTest, StopByHandleAndDestroyEndRoutines) {
  auto h = runner()->StartCoroutine(runner()->Frames(10));
  Frames(1);
  runner()->StopCoroutine(h);
  EXPECT_FALSE(h.running());
  Frames(2);
  EXPECT_EQ(runner()->resumedAt.size(), 1u);

  auto h2 = runner()->StartCoroutine(runner()->Frames(10));
  // From here the test reads only the handle and the scheduler: runner_ is not cleared and would
  // still hold the old pointer.
  Object::Destroy(runner()->gameObject());
  Frames(1);
  EXPECT_FALSE(h2.running());
  EXPECT_EQ(Engine::Get().scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ConditionIsTestedEachFrame) {
  runner()->StartCoroutine(runner()->Until());
  Frames(3);
  runner()->flag = true;
  Frames(1);
  EXPECT_EQ(runner()->resumedAt, std::vector<int>{4});
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
  runner()->StartCoroutine(runner()->Parent());
  // The child waits two frames, so after one frame neither routine has written. In the second the
  // child ends and the parent goes on within the same frame.
  Frames(1);
  EXPECT_TRUE(runner()->events.empty());
  Frames(1);
  EXPECT_EQ(runner()->events, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameWaits) {
  runner()->StartCoroutine(runner()->Phases());
  Engine::Get().Step(0.01f);
  EXPECT_TRUE(runner()->events.empty()) << "no physics step in 0.01 s";
  // The two steps add up to 0.02 s, one physics step. The routine passes both waits in this one
  // frame, as the end of the frame comes after physics.
  Engine::Get().Step(0.01f);
  EXPECT_EQ(runner()->events, (std::vector<std::string>{"fixed", "end of frame"}));
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndAbandoned) {
  runner()->StartCoroutine(runner()->Throws());
  Frames(2);
  EXPECT_TRUE(Log().Contains("routine failed"));
  EXPECT_EQ(Engine::Get().scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunInScaledTimeAndCancel) {
  int once = 0, repeated = 0;
  runner()->Invoke("once", [&] { ++once; }, 0.5f);
  runner()->InvokeRepeating("tick", [&] { ++repeated; }, 0.1f, 0.25f);
  // 20 frames of 0.05 s. The next tick would be due at 1.1 s, so the second run below would add
  // calls if the cancel had no effect.
  Engine::Get().StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);  // 0.1, 0.35, 0.6, 0.85
  EXPECT_TRUE(runner()->IsInvoking("tick"));
  runner()->CancelInvoke("tick");
  Engine::Get().StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(repeated, 4);
  EXPECT_FALSE(runner()->IsInvoking());
}

TEST_F(RoutineTest, PhysicsStepsFollowScaledTime) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside a physics step deltaTime is the fixed step, not the 0.1 s of scaled frame time.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Time::SetTimeScale(2.0f);
  Frames(10, 0.05f);  // 1 s of scaled time
  EXPECT_EQ(c->steps, 50);
  Time::SetTimeScale(0);
  Frames(10, 0.05f);
  EXPECT_EQ(c->steps, 50);
}

// A frame far behind runs at most maxFixedStepsPerFrame steps and drops the
// rest: the next frame catches up only its own time.
TEST_F(RoutineTest, ALongFrameRunsAtMostTheStepCapAndDropsTheRest) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Time::SetTimeScale(10.0f);
  const int cap = Time::clock().maxFixedStepsPerFrame;
  Frames(1, 1.0f / 3.0f);  // 3.33 scaled seconds: 166 steps due
  EXPECT_EQ(c->steps, cap);
  Time::SetTimeScale(1.0f);
  // A frame of 0.02 s is worth one step. Were the backlog kept, this frame would run more than
  // one.
  Frames(1, 0.02f);
  EXPECT_EQ(c->steps, cap + 1) << "the dropped steps do not come back";
}

// A routine that first waits a frame from inside an Update resumes in the next
// frame, after that frame's Update, never in the frame that started it.
TEST_F(RoutineTest, AFrameWaitStartedInUpdateResumesNextFrameAfterUpdate) {
  struct Starter : Component {
    std::vector<std::string> log;
    bool started = false;
    Routine Wait() {
      co_await NextFrame{};
      log.push_back("resumed " + std::to_string(Time::frameCount()));
    }
    void Update() override {
      log.push_back("update " + std::to_string(Time::frameCount()));
      if (!started) {
        started = true;
        StartCoroutine(Wait());
      }
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  Frames(3);
  EXPECT_EQ(s->log, (std::vector<std::string>{"update 1", "update 2", "resumed 2", "update 3"}));
}

// A restart puts the counts back to zero and the physics step's phase back to
// its start; what was waiting keeps the wait it had left, and the since-start
// counters go on.
TEST_F(RoutineTest, RestartingTheClockKeepsTheWaitsLeft) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  // Both outlive the scene switch below.
  GameObject::DontDestroyOnLoad(c->gameObject());
  GameObject::DontDestroyOnLoad(runner()->gameObject());
  SceneManager::AddScene(5, "Next", [] {});
  int called = 0;
  // 0.065 s: three physics steps and 0.005 s over. The 0.15 s that follow make 0.215 s, which is
  // 10 steps and 0.015 s.
  Frames(5, 0.013f);
  runner()->StartCoroutine(runner()->WaitScaled(0.5f));
  runner()->StartCoroutine(runner()->WaitReal(0.5f));
  runner()->Invoke("later", [&] { ++called; }, 0.32f);
  const auto load = SceneManager::LoadSceneAsync(5);
  Frames(3, 0.05f);  // 0.015 s past the last physics step
  // Still waiting for its frame at the restart, so it resumes in frame 1 of the new count.
  runner()->StartCoroutine(runner()->Frames(1));
  Engine::Get().RestartClock();
  const Clock& clock = Time::clock();
  EXPECT_EQ(clock.frameCount, 0);
  EXPECT_EQ(clock.time, 0);
  EXPECT_EQ(clock.unscaledTime, 0);
  EXPECT_EQ(clock.fixedTime, 0);
  EXPECT_EQ(clock.framesSinceStart, 8);
  EXPECT_NEAR(clock.unscaledSinceStart, 5 * 0.013 + 3 * 0.05, 1e-6);
  c->steps = 0;
  // 0.15 s from a zero phase holds 7 whole steps; carrying over the old 0.015 s would make 0.165 s
  // and 8 steps.
  Frames(3, 0.05f);
  EXPECT_EQ(c->steps, 7) << "0.15 s in 0.02 s steps from a fresh phase";
  EXPECT_EQ(called, 0);
  // 0.17 s of the call's delay is left at the restart: 3 frames give 0.15 s, the 4th makes it 0.20
  // s.
  Frames(1, 0.05f);
  EXPECT_EQ(called, 1) << "0.32 s after the call, 0.15 s of it before the restart";
  Frames(3, 0.05f);
  // Both half-second waits end at 0.35 s of the new count: its 7th frame.
  EXPECT_EQ(runner()->resumedAt, (std::vector<int>{1, 7, 7}));
  EXPECT_TRUE(load->isDone) << "a scene load in flight ends";
}

}  // namespace
}  // namespace engine::testing
