/*
 * Looks at the tooltip the lobby builder assembles: one test reads its parts while it is still
 * hidden, the other opens it and taps around it. Both call Build() first, because panel and hub
 * are used straight after it. The second test opens the tooltip through an item icon and then
 * follows UIManager::b_descpriOpen, which has to survive a tap on the panel and drop on a tap
 * outside it.
 */
#include "DescriptionFixture.h"
#include "engine/anim/Animator.h"
#include "ui/InfoBubbleTip.h"
#include "ui/InfoImageTip.h"
#include "ui/UI_DescripClose.h"

namespace {

using ui_testing::DescriptionTest;

TEST_F(DescriptionTest, TheLobbyPartsCarryWhatTheTooltipFindsWhenItStarts) {
  Build();
  EXPECT_EQ(panel->desTs, panel->transform());
  EXPECT_NE(panel->dotAni, nullptr);
  EXPECT_EQ(panel->rectTransform.get(), hub->bgCanvas->transform());
  // The parts are handles of different component types; casting each to const void* lets one loop
  // test them all for null.
  for (const auto* part : {static_cast<const void*>(panel->talentBox.get()), static_cast<const void*>(panel->tx_des.get()),
                           static_cast<const void*>(panel->tx_title.get()), static_cast<const void*>(panel->detailGroup.get()),
                           static_cast<const void*>(panel->btn_go.get()), static_cast<const void*>(panel->btn_go2.get()),
                           static_cast<const void*>(panel->im_btnLight.get())})
    EXPECT_NE(part, nullptr);
  EXPECT_NE(UIManager::GetChild(panel->detailGroup->transform(), "tx_haveCount"), nullptr);
  EXPECT_NE(UIManager::GetChild(panel->detailGroup->transform(), "btn_getWay"), nullptr);
  // Asserted rather than expected, since the comparison of the two positions dereferences both
  // points.
  ASSERT_NE(panel->pint_flipToPort, nullptr);
  ASSERT_NE(panel->pint_flipToPort_talent, nullptr);
  EXPECT_NE(panel->pint_flipToPort->localPosition, panel->pint_flipToPort_talent->localPosition);
  EXPECT_TRUE(Parked(panel->gameObject()));
  EXPECT_EQ(hub->descriptionPannel, panel->gameObject());

  ASSERT_NE(panel->bigBgClose, nullptr);
  EXPECT_NE(panel->bigBgClose->GetComponent<UI_DescripClose>(), nullptr);
  EXPECT_FALSE(panel->bigBgClose->activeSelf());
  auto* animator = panel->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  animator->SetEnabled(true);
  // No frame runs between setting the trigger and reading it, so no transition has had the chance
  // to consume it.
  animator->SetTrigger("AwakePT");
  EXPECT_TRUE(animator->GetTrigger("AwakePT"));

  ASSERT_NE(InfoBubbleTip::me, nullptr);
  EXPECT_NE(InfoBubbleTip::me->text, nullptr);
  EXPECT_NE(InfoBubbleTip::me->im_tanhao, nullptr);
  ASSERT_NE(hub->infoImageTip, nullptr);
  EXPECT_NE(hub->infoImageTip->btn_Next, nullptr);
  EXPECT_FALSE(hub->infoImageTip->gameObject()->activeSelf());
}

// In landscape a release on the empty background closes the tooltip; a press that ends
// on the panel does not.
TEST_F(DescriptionTest, ReleasingTheBackgroundAreaClosesTheTooltip) {
  Build();
  Icon("item", "A", {660, 340}, {200, 200});  // at screen (1620, 880)
  TapAt(1620, 880);
  ASSERT_TRUE(UIManager::b_descpriOpen);
  // Ends on the panel, so the flag has to stay set. Without this step the last tap could not show
  // that the place of the release matters.
  Tap(panel->tx_des.get());
  EXPECT_TRUE(UIManager::b_descpriOpen);
  TapAt(100, 1000);
  EXPECT_FALSE(UIManager::b_descpriOpen);
  EXPECT_TRUE(PanelParked());
}

}  // namespace
