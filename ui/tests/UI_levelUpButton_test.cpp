/*
 * Drives a level-up button with simulated finger input and logs when its action runs. A press is
 * held by stepping engine time, and each run of the bound action stores the time since that press,
 * so the tests can check counts and gaps. The last test uses a team object that records calls
 * instead, to show which action the button picks.
 */
#include "UiFixture.h"
#include "heroes/UI_TeamEdit.h"
#include "ui/UI_levelUpButton.h"

namespace {

class LevelUpButtonTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
    auto* go = engine::GameObject::Create<engine::RectTransform>("btn_levelUp", hub->staticCanvas->transform());
    Rect(go)->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    button = go->AddComponent<UI_levelUpButton>();
    button->b_isBoundAction = true;
    button->boundAction = [this] { acted.push_back(engine::Time::time() - pressedAt); };
    Frames(1);
  }
  engine::Vector2 Centre() const {
    engine::Vector3 c[4];
    Rect(button->gameObject())->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Press() {
    engine::InputFeed::FingerDown(0, Centre());
    Frames(1);
    // Read after the frame that handles the finger going down, so logged times start at the press.
    pressedAt = engine::Time::time();
  }
  static void Hold(float seconds) { engine::Engine::Get().StepSeconds(seconds, 1.0f / 60.0f); }
  static void Release() {
    engine::InputFeed::FingerUp(0);
    Frames(3);
  }

  UI_levelUpButton* button = nullptr;
  std::vector<float> acted;
  float pressedAt = 0;
};

TEST_F(LevelUpButtonTest, HeldOneSecondItActsAtHalfSecondThenEveryFifthAndNotOnRelease) {
  Press();
  // Stops between the run at 0.9 s and the next one due at 1.1 s, so small timing drift can't
  // change the count.
  Hold(0.98f);
  Release();
  Hold(1);
  ASSERT_EQ(acted.size(), 3u);
  EXPECT_NEAR(acted[0], 0.5f, 0.04f);
  EXPECT_NEAR(acted[1], 0.7f, 0.04f);
  EXPECT_NEAR(acted[2], 0.9f, 0.04f);
}

TEST_F(LevelUpButtonTest, ATapActsOnceAndALongHoldSpeedsUp) {
  // Without Press(), pressedAt is not set for this tap, so only the count is checked.
  engine::InputFeed::Tap(Centre());
  Frames(3);
  EXPECT_EQ(acted.size(), 1u);
  acted.clear();
  Press();
  Hold(3.0f);
  Release();
  ASSERT_GT(acted.size(), 12u);
  // Slow steps first, then 0.1 s once the repeats have run more than 1.5 s.
  EXPECT_NEAR(acted[1] - acted[0], 0.2f, 0.03f);
  EXPECT_NEAR(acted.back() - acted[acted.size() - 2], 0.1f, 0.03f);
}

TEST_F(LevelUpButtonTest, LeavingTheButtonStopsTheRepeats) {
  Press();
  Hold(0.8f);
  const std::size_t before = acted.size();
  EXPECT_EQ(before, 2u);
  // 600 to the right is well outside the 200-wide button, and the finger stays down.
  engine::InputFeed::FingerMove(0, Centre() + engine::Vector2(600, 0));
  Hold(1.5f);
  Release();
  EXPECT_EQ(acted.size(), before);
}

// A button disabled mid-repeat got no pointer-up and repeated for ever.
TEST_F(LevelUpButtonTest, DisablingEndsThePress) {
  Press();
  Hold(0.8f);
  const std::size_t before = acted.size();
  button->SetEnabled(false);
  Hold(2);
  EXPECT_EQ(acted.size(), before);
  // Lifting the finger while disabled must add nothing; the one extra run comes from the new tap.
  Release();
  button->SetEnabled(true);
  engine::InputFeed::Tap(Centre());
  Frames(3);
  EXPECT_EQ(acted.size(), before + 1);
}

class CountingTeamEdit : public UI_TeamEdit {
 public:
  std::vector<bool> calls;
  void LevelUp(bool b_notCheck) override { calls.push_back(b_notCheck); }
};

TEST_F(LevelUpButtonTest, TheHeroRowLevelsTheSelectedHeroWithTheCheck) {
  auto* team = engine::GameObject::Create("TeamEdit")->AddComponent<CountingTeamEdit>();
  button->b_isRoleLevelup = true;
  engine::InputFeed::Tap(Centre());
  Frames(3);
  // SetUp left b_isBoundAction true, yet the role flag wins and the bound action stays unused.
  EXPECT_EQ(team->calls, std::vector<bool>{false});
  EXPECT_TRUE(acted.empty());
}

}  // namespace
