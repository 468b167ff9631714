/*
 * Runs the paged picture tip and the timed bubble through their life on screen. CallMe on the
 * picture tip pauses the game and shows the first page; BtnNext turns the pages until the tip
 * closes, releases the pause and, after a complete run, records its id in the save. The bubble is
 * tested against engine time, because a second CallMe must outlive the countdown of the first.
 */
#include "DescriptionFixture.h"
#include "ui/InfoBubbleTip.h"
#include "ui/InfoImageTip.h"

namespace {

using ui_testing::DescriptionTest;

class TipTest : public DescriptionTest {
 protected:
  // The tip is switched on before its first frame and ahead of CallMe. Three texts are matched by
  // three pictures, which a complete run needs.
  void SetUp() override {
    DescriptionTest::SetUp();
    Build();
    tip = hub->infoImageTip.get();
    tip->deses = {"L_guide_1", "L_guide_2", "L_guide_3"};
    tip->sprites = {{"p1", "p1", 0, 0}, {"p2", "p2", 0, 0}, {"p3", "p3", 0, 0}};
    tip->gameObject()->SetActive(true);
    Frames(1);
  }
  std::string Page() const { return tip->myDes->text(); }
  InfoImageTip* tip = nullptr;
};

TEST_F(TipTest, AThreePageTipClosesOnTheThirdNextAndIsRecordedOnce) {
  tip->CallMe(7, "clickHere");
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_EQ(Page(), "L_guide_1");
  EXPECT_EQ(tip->myImage->sprite.name, "p1");
  EXPECT_TRUE(tip->battleClickAction->activeSelf());
  EXPECT_TRUE(Shown(tip->gameObject()));
  // One click comes from CallMe itself; the three taps that follow bring the count to 4.
  EXPECT_EQ(Plays("click"), 1);

  Tap(tip->btn_Next.get());
  EXPECT_EQ(Page(), "L_guide_2");
  EXPECT_FALSE(tip->battleClickAction->activeSelf());
  Tap(tip->btn_Next.get());
  EXPECT_EQ(Page(), "L_guide_3");
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  Tap(tip->btn_Next.get());
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_EQ(save->newGameInfoOver, std::vector<int>{7});
  EXPECT_EQ(Plays("click"), 4);

  // A second full run with id 7 must leave the list at a single entry. The tip hid itself on
  // closing, so it has to be switched on again first.
  tip->gameObject()->SetActive(true);
  tip->CallMe(7, "");
  EXPECT_FALSE(tip->battleClickAction->activeSelf());
  for (int i = 0; i < 3; ++i) tip->BtnNext();
  EXPECT_EQ(save->newGameInfoOver, std::vector<int>{7});
}

TEST_F(TipTest, PagesWithoutPicturesEndTheTipUnrecorded) {
  // One picture is left for three texts, so the first Next finds none for page two and closes the
  // tip at once. Id 8 stays out of the save because the tip was not read to its end.
  tip->sprites.resize(1);
  tip->CallMe(8, "");
  tip->BtnNext();
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_TRUE(save->newGameInfoOver.empty());
}

// Hidden by anything but its own button, the tip no longer holds the game paused; a
// pause it did not set is left alone.
TEST_F(TipTest, ATipHiddenOtherwiseReleasesItsPause) {
  tip->CallMe(9, "");
  tip->gameObject()->SetActive(false);
  EXPECT_FALSE(SaveManager::gamePause);

  // This pause comes from outside: the tip is shown and hidden without CallMe, so it has nothing
  // to release.
  SaveManager::gamePause = true;
  tip->gameObject()->SetActive(true);
  tip->gameObject()->SetActive(false);
  EXPECT_TRUE(SaveManager::gamePause);
}

// Both calls ask for 2 s, the second 1.5 s after the first. At 2.5 s the first countdown has run
// out, but the second is only 1 s old, so the bubble must still stand at full size.
TEST_F(DescriptionTest, ABubbleCalledAgainKeepsItsNewTextItsFullTime) {
  Build();
  InfoBubbleTip* bubble = InfoBubbleTip::me;
  ASSERT_NE(bubble, nullptr);
  bubble->CallMe("first", {300, 400}, 2);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->text->text(), "first");
  EXPECT_EQ(bubble->transform()->position(), engine::Vector3(300, 400, 0));
  EXPECT_TRUE(bubble->im_tanhao->gameObject()->activeSelf());
  engine::Engine::Get().StepSeconds(1.5f);
  bubble->CallMe("second", {500, 600}, 2);
  engine::Engine::Get().StepSeconds(1.0f);  // the first call's time is over
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->text->text(), "second");
  EXPECT_EQ(bubble->transform()->localScale.x, 1);
  engine::Engine::Get().StepSeconds(1.2f);  // 2.2 s: shrinking
  EXPECT_LT(bubble->transform()->localScale.x, 1);
  // 2.5 s after the second call the shrinking is over and the bubble is hidden.
  engine::Engine::Get().StepSeconds(0.3f);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());

  // Shown again after it shrank away: full size.
  bubble->CallMe("third", {500, 600}, 1);
  engine::Engine::Get().StepSeconds(0.5f);
  EXPECT_EQ(bubble->transform()->localScale.x, 1);
  EXPECT_EQ(bubble->text->text(), "third");
}

}  // namespace
