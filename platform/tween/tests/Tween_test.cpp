/*
 * Exercises the tween library and TweenAnimation by stepping the engine in frames of 1/60 s and
 * comparing transform, UI and camera values with what the elapsed time should give. The fixture
 * resets the process state and makes one object before each test, so time scale and running tweens
 * do not leak from one case into the next. Callbacks write to local logs and flags, which lets a
 * test check the order and number of events as well as the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"

namespace platform {
namespace {

using engine::Vector3;

class TweenTest : public ::testing::Test {
 protected:
  // The reset comes first so that go_ belongs to the fresh state. The easing test also calls this
  // itself, once for each row of its table.
  void SetUp() override {
    engine::ProcessState::ResetAll();
    go_ = engine::GameObject::Create("icon");
  }
  void TearDown() override { engine::ProcessState::ResetAll(); }
  // Time moves only through this call, so frame counts stand for durations: 30 frames are 0.5 s at
  // time scale 1.
  static void Frames(int n) { engine::Engine::Get().StepFrames(n, 1.0f / 60); }
  engine::Transform* t() const { return go_->transform(); }
  engine::GameObject* go_;
};

TEST_F(TweenTest, EasedTweenEndsAtItsDurationOnScaledOrUnscaledTime) {
  struct Case {
    Ease ease;
    bool unscaled;
    float timeScale;
    // On scaled time this is 60 / timeScale rounded up: 60 / 2.3 is 26.09, hence 27. On unscaled
    // time it stays 60, even with the time scale at 0.
    int framesToEnd;  // of 1/60 s real time, for a 1 s tween
  } cases[] = {
      {Ease::Linear, false, 1, 60},   {Ease::OutBack, false, 2, 30},  {Ease::InOutQuad, false, 0.5f, 120},
      {Ease::OutBounce, true, 2, 60}, {Ease::InElastic, true, 0, 60}, {Ease::OutQuad, false, 2.3f, 27},
  };
  for (const auto& c : cases) {
    SetUp();
    engine::Time::SetTimeScale(c.timeScale);
    t()->localPosition = {0, 0, 0};
    bool done = false;
    DOLocalMove(t(), {10, 0, 0}, 1).SetEase(c.ease).SetUpdate(c.unscaled).OnComplete([&] { done = true; });
    // Stops one frame short, to catch a tween that completes early.
    Frames(c.framesToEnd - 1);
    EXPECT_FALSE(done) << static_cast<int>(c.ease);
    float before = t()->localPosition.x;
    // With a duration of 1 s the elapsed time is also the fraction that Evaluate takes. At time
    // scale 2, 29 frames give 29 / 60 * 2 = 0.967.
    float elapsed = (c.framesToEnd - 1) / 60.0f * (c.unscaled ? 1 : c.timeScale);
    EXPECT_NEAR(before, 10 * Evaluate(c.ease, elapsed), 1e-3f) << static_cast<int>(c.ease);
    Frames(1);
    EXPECT_TRUE(done) << static_cast<int>(c.ease);
    // The last frame may run past the end (27 frames at 2.3 make 1.035 s), so the value has to be
    // clamped to the target.
    EXPECT_FLOAT_EQ(t()->localPosition.x, 10) << static_cast<int>(c.ease);
  }
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Walks the enum by number, so an ease is covered only if its value lies between these two.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6f) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6f) << e;
    // Just before the end the curve must already be close to 1; a formula that is only snapped to
    // 1 at the last moment fails here.
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1, 0.05f) << e;
  }
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back overshoots";
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
  std::vector<std::string> log;
  t()->localScale = {1, 1, 1};
  // The timeline is 15 frames of delay and two passes of 30 frames, 75 in all. Yoyo plays the
  // second pass backwards, so the scale ends at 1 again.
  DOScale(t(), 2.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.25f)
      .SetLoops(2, LoopType::Yoyo)
      .OnStart([&] { log.push_back("start"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(15);  // the delay
  EXPECT_FLOAT_EQ(t()->localScale.x, 1);
  Frames(30);
  EXPECT_NEAR(t()->localScale.x, 2, 1e-4f);
  Frames(15);
  // Half of the return pass from 2 to 1 has run, which gives 1.5.
  EXPECT_NEAR(t()->localScale.x, 1.5f, 1e-3f) << "coming back";
  Frames(15);
  EXPECT_FLOAT_EQ(t()->localScale.x, 1);
  // The step callback fires for the last pass too, ahead of complete. The kill entry comes from
  // auto-kill, as nothing here kills the tween.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillPauseRestartAndDestroyedTargets) {
  // Without auto-kill the handle stays usable after completion, which the second Restart depends
  // on.
  Tween tw = DOLocalMoveX(t(), 6, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(30);
  tw.Pause();
  Frames(30);
  EXPECT_NEAR(t()->localPosition.x, 3, 1e-3f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Restart();
  // No frame has run since Restart, so the start value must be written back by the call itself.
  EXPECT_FLOAT_EQ(t()->localPosition.x, 0);
  Frames(60);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive()) << "no auto kill";
  tw.Restart();
  Frames(6);
  EXPECT_NEAR(t()->localPosition.x, 0.6f, 1e-3f);
  // The result is the number of tweens killed. Killing leaves the value where it was instead of
  // jumping to the end.
  EXPECT_EQ(DOKill(t()), 1);
  Frames(10);
  EXPECT_NEAR(t()->localPosition.x, 0.6f, 1e-3f);
  EXPECT_FALSE(tw.IsActive());

  bool completed = false;
  DOMove(t(), {5, 5, 5}, 1).OnComplete([&] { completed = true; });
  engine::Object::Destroy(go_);
  // Longer than the 60 frames the tween needed, so a completion would have shown up by now.
  Frames(70);
  EXPECT_FALSE(completed);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, PunchReturnsToStartAndFadesReachTheirAlpha) {
  t()->localScale = {1, 1, 1};
  DOPunchScale(t(), {0.5f, 0.5f, 0}, 1, 2, 1);
  Frames(15);
  EXPECT_GT(t()->localScale.x, 1.05f);
  Frames(45);
  EXPECT_EQ(t()->localScale, Vector3(1, 1, 1));

  auto* ui = engine::GameObject::Create<engine::RectTransform>("panel");
  auto* group = ui->AddComponent<engine::CanvasGroup>();
  auto* img = ui->AddComponent<engine::Image>();
  // The two fades differ only in their clock. While the time scale is 0 the group fades out and
  // the image waits; the image then needs its full 30 frames once time runs again.
  DOFade(group, 0, 0.5f).SetUpdate(true);
  DOFade(img, 0.25f, 0.5f);
  engine::Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "unscaled";
  EXPECT_FLOAT_EQ(img->color.a, 1) << "scaled time stood still";
  engine::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);

  auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
  cam->fieldOfView = 14;
  DOFieldOfView(cam, 17, 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 17);
}

TEST_F(TweenTest, SequenceRunsAppendedAndJoinedParts) {
  std::vector<std::string> log;
  Sequence s = DOTween::MakeSequence();
  // Move and scale share 0 to 0.5 s, the callback sits at 0.5 s, the gap lasts until 0.75 s and
  // the y move fills the rest. The joined part adds no length, so the total is 1 s.
  s.Append(DOLocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear))
      .Join(DOScale(t(), 3.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("half"); })
      .AppendInterval(0.25f)
      .Append(DOLocalMoveY(t(), 2, 0.25f).SetEase(Ease::Linear));
  s.OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Frames(30);
  EXPECT_NEAR(t()->localPosition.x, 1, 1e-4f);
  EXPECT_NEAR(t()->localScale.x, 3, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"half"}));
  Frames(15);
  EXPECT_NEAR(t()->localPosition.y, 0, 1e-4f);
  Frames(15);
  EXPECT_NEAR(t()->localPosition.y, 2, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "done"}));
}

TEST_F(TweenTest, TweenAnimationRestartsFromItsFirstValues) {
  // The object stays inactive while the fields are filled in, so that Start sees isActive as false
  // and makes no tween.
  go_->SetActive(false);
  auto* anim = go_->AddComponent<TweenAnimation>();
  anim->animationType = TweenAnimationType::LocalMove;
  anim->endValueV3 = {0, 100, 0};
  anim->duration = 0.5f;
  anim->easeType = Ease::Linear;
  anim->isActive = false;
  go_->SetActive(true);
  Frames(40);
  EXPECT_FALSE(anim->hasTween());
  anim->isActive = true;  // marked active and restarted
  anim->DORestart();
  Frames(30);
  EXPECT_NEAR(t()->localPosition.y, 100, 1e-3f);
  EXPECT_FALSE(anim->hasTween()) << "auto-killed on completion";
  // The killed tween has to be made again from y = 0. Had it started from the current 100, y would
  // still read 100 after 15 frames and not 50.
  anim->DORestart();
  Frames(15);
  EXPECT_NEAR(t()->localPosition.y, 50, 1e-3f);
  anim->DOPause();
  Frames(15);
  EXPECT_NEAR(t()->localPosition.y, 50, 1e-3f);
}

}  // namespace
}  // namespace platform
