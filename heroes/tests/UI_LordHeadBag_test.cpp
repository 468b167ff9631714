/*
 * Opens the lord head bag for a prepared player and checks how its cells look while the head in
 * use changes. The player's head id and owned list are set before the bag is called; a press on a
 * cell's change button writes the id back and swaps the look of two cells. Expect turns one of
 * three looks into the four flags a cell must show.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_LordHead.h"
#include "heroes/UI_LordHeadBag.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// The bag with its five cells, for a player using head 3 who owns 3 and 12.
class UI_LordHeadBagTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    s_->_lordHeadID = 3;
    // Head 12 lies beyond the five cells, so of the heads on show the list covers head 3 alone.
    s_->list_haveLordHeadIDs = {3, 12};
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_LordHeadBag");
    bag_ = go->AddComponent<UI_LordHeadBag>();
    bag_->grid = engine::GameObject::Create<engine::RectTransform>("grid", go->transform());
    bag_->headCach = engine::Templates::Make("lordHead", UI_LordHead::kCellBuilder);
    bag_->im_useHead = engine::GameObject::Create<engine::RectTransform>("a", go->transform())->AddComponent<engine::Image>();
    bag_->im_useHeadOut = engine::GameObject::Create<engine::RectTransform>("b", go->transform())->AddComponent<engine::Image>();
    Frames(1);
    bag_->BtnCallMe();
  }
  // Relies on the cells being in id order, with the child index equal to the head id.
  UI_LordHead* Cell(int id) {
    return bag_->grid->transform()->GetChild(id)->gameObject()->GetComponent<UI_LordHead>();
  }
  // The mask covers both the head in use and a locked one, so selected and lvLock are needed to
  // tell those two apart.
  enum class Look { InUse, Selectable, Locked };
  void Expect(int id, Look look) {
    SCOPED_TRACE("head " + std::to_string(id));
    UI_LordHead* c = Cell(id);
    EXPECT_EQ(c->selected(), look == Look::InUse);
    EXPECT_EQ(c->masked(), look != Look::Selectable);
    EXPECT_EQ(c->useShown(), look == Look::Selectable);
    EXPECT_EQ(c->lvLock, look == Look::Locked);
  }

  SaveManager* s_ = nullptr;
  UI_LordHeadBag* bag_ = nullptr;
};

TEST_F(UI_LordHeadBagTest, HeadZeroIsEveryonesAndChoosingOneSwapsTheInUseLook) {
  ASSERT_EQ(bag_->grid->transform()->childCount(), UI_LordHeadBag::kLordHeads);
  EXPECT_EQ(bag_->im_useHead->spriteName(), UIManager::GetLordHeadSprite(3).name);
  // Head 0 is not in the owned list and can still be chosen.
  Expect(0, Look::Selectable);
  Expect(3, Look::InUse);
  for (int id : {1, 2, 4}) Expect(id, Look::Locked);
  Cell(0)->btn_change->onClick.Invoke();
  EXPECT_EQ(s_->_lordHeadID, 0);
  Expect(0, Look::InUse);
  Expect(3, Look::Selectable);
  Cell(3)->btn_change->onClick.Invoke();
  Expect(3, Look::InUse);
  Expect(0, Look::Selectable);
  // Closed and opened again: the same cells, shown again.
  bag_->BtnCloseMe();
  EXPECT_FALSE(Cell(0)->gameObject()->activeSelf());
  bag_->BtnCallMe();
  EXPECT_EQ(bag_->grid->transform()->childCount(), UI_LordHeadBag::kLordHeads);
  EXPECT_TRUE(Cell(4)->gameObject()->activeSelf());
}

TEST_F(UI_LordHeadBagTest, TheIconHidesTheRedPointAndOpenMeDropsTheMask) {
  Cell(1)->RedPointSet(true);
  Cell(1)->im_icon->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(Cell(1)->redPoint->activeSelf());
  // Head 1 starts locked, so the lifted mask and the use button come from OpenMe.
  Cell(1)->OpenMe();
  EXPECT_FALSE(Cell(1)->masked());
  EXPECT_TRUE(Cell(1)->useShown());
}

}  // namespace
