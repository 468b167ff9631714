/*
 * Shows two panels for a limited and an unlimited time and steps the engine past the limit. A time
 * of 99 adds no timer component, while 2.2 parks the panel between 2.1 and 2.3 seconds. Parking
 * leaves the object active, so activeSelf does not tell whether it is visible.
 */
#include "UiFixture.h"
#include "ui/SetActiveGoodFalse.h"

namespace {

using SetActiveGoodFalseTest = ui_testing::UiTest;

TEST_F(SetActiveGoodFalseTest, AShownPanelMovesAwayAfterItsGameTimeUnless99) {
  BuildHub(false);
  auto* timed = Panel("Timed", false);
  auto* kept = Panel("Kept", false);
  hub->SetActiveGoodTrue(timed, 2.2f);
  hub->SetActiveGoodTrue(kept, 99);
  engine::Engine::Get().StepSeconds(2.1f);
  EXPECT_TRUE(Shown(timed));
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_TRUE(Parked(timed));
  EXPECT_TRUE(timed->activeSelf());
  EXPECT_FALSE(kept->GetComponent<SetActiveGoodFalse>());
  engine::Engine::Get().StepSeconds(100);
  EXPECT_TRUE(Shown(kept));

  // Re-armed, the same timer runs again; half the game speed takes twice the frames.
  hub->SetActiveGoodTrue(timed, 1);
  // At half speed, 1.5 seconds of stepping are 0.75 of game time, still under the limit of 1; 0.6
  // more make 1.05.
  engine::Time::SetTimeScale(0.5f);
  engine::Engine::Get().StepSeconds(1.5f);
  EXPECT_TRUE(Shown(timed));
  engine::Engine::Get().StepSeconds(0.6f);
  EXPECT_TRUE(Parked(timed));
}

}  // namespace
