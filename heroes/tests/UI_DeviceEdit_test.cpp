/*
 * Opens the detail of one device and checks its buttons, level costs, reset and break.
 * CallAndReset shows the cell it is given, and the actions then work on that device, changing its
 * record in SaveManager, the cell and the item count. Level-ups are applied locally and queued,
 * while reset and break ask the server first and act on its answer. The status and level are taken
 * up when the detail opens, so a test that changes them has to open it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_LockManager.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using Json = platform::backend::Json;

class DeviceEditTest : public heroes_testing::EquipmentTest {
 protected:
  void SetUp() override {
    EquipmentTest::SetUp();
    // Level 7 and quality 3, with a step of 0.002 for _float1; the costs and values expected below
    // follow from these.
    s->dic_DevKey_Att["0|3|9"] = {{"_float1", 0.064f}, {"_float2", 0.1f}, {"_oneFloat1Att", 0.002f}, {"level", 7}};
    s->list_HaveDevice.push_back("0|3|9");
    Build();
    Frames(1);
    edit = UI_DeviceEdit::me;
    // The loop keeps the last cell it meets; the bag holds a single device, so that is the one.
    for (engine::Transform* t : UI_DeviceBag::me->bagGrid->children()) cell = t->gameObject()->GetComponent<UI_DeviceHead>();
    ASSERT_TRUE(cell);
    // In this status level-up, break and reset are all offered, which the later tests depend on.
    cell->status = UI_DeviceHead::kInAllBag;
    edit->CallAndReset(cell, false);
  }
  UI_DeviceEdit* edit = nullptr;
  UI_DeviceHead* cell = nullptr;
};

// Each status offers its own buttons; a bag cell's detail hides the cost that the
// next device's detail shows again.
TEST_F(DeviceEditTest, TheOpenedCellsStatusDecidesTheButtonsOffered) {
  struct Case {
    const char* status;
    bool levelUp, down, change, breakIt, reset, lock, cost;
  };
  const Case cases[] = {
      {UI_DeviceHead::kInTeam, true, true, true, false, true, true, true},
      {UI_DeviceHead::kInBattle, false, false, false, false, false, false, false},
      {UI_DeviceHead::kInBag, false, false, false, false, false, true, false},
      {UI_DeviceHead::kSynBag, false, false, false, false, false, true, false},
      {UI_DeviceHead::kReadySyn, false, false, false, false, false, true, false},
      {UI_DeviceHead::kInAllBag, true, false, false, true, true, true, true},
  };
  // One cell passes through the statuses in order. The last row comes after four that hide the
  // cost, so it fails if the cost is not switched on again.
  for (const Case& c : cases) {
    cell->status = c.status;
    edit->CallAndReset(cell, false);
    EXPECT_EQ(edit->btn_levelup->activeSelf(), c.levelUp) << c.status;
    EXPECT_EQ(edit->btn_down->activeSelf(), c.down) << c.status;
    EXPECT_EQ(edit->btn_change->activeSelf(), c.change) << c.status;
    EXPECT_EQ(edit->btn_break->activeSelf(), c.breakIt) << c.status;
    EXPECT_EQ(edit->btn_reset->activeSelf(), c.reset) << c.status;
    EXPECT_EQ(edit->myLock->gameObject()->activeSelf(), c.lock) << c.status;
    // The cost is shown or hidden as a whole through the parent of its icon.
    EXPECT_EQ(edit->im_needIcon->transform()->parent()->gameObject()->activeSelf(), c.cost) << c.status;
    EXPECT_FALSE(edit->ts_levelIsFull->activeSelf()) << c.status;
  }
}

TEST_F(DeviceEditTest, ALevelCostsItsItemByQualityAndIsQueued) {
  // Takes the level, then the quality: the fixture's device at level 7 and quality 3 costs 644.
  // Quality 6 is outside the price list and gives 0.
  EXPECT_EQ(UI_DeviceEdit::LevelUpNeed(7, 3), 644);
  EXPECT_EQ(UI_DeviceEdit::LevelUpNeed(1, 0), 30);
  EXPECT_EQ(UI_DeviceEdit::LevelUpNeed(14, 5), 2550);
  EXPECT_EQ(UI_DeviceEdit::LevelUpNeed(3, 6), 0);
  // One item short of 644: the level-up is refused and the level stays at 7.
  s->dic_HaveItems[46] = 643;
  edit->LevelUp();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_needitemno"});
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("level"), 7);
  // The exact price is enough and leaves 0. _float1 rises by one step, from 0.064 to 0.066.
  s->dic_HaveItems[46] = 644;
  edit->LevelUp();
  EXPECT_EQ(s->dic_HaveItems[46], 0);
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("level"), 8);
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("_float1"), 0.066f);
  EXPECT_EQ(pf->readyDic_devKey_newLevel.at("0|3|9"), 8);
  EXPECT_EQ(edit->tx_level->text(), "8/15");
}

TEST_F(DeviceEditTest, ADeviceAtTheTopLevelRisesNoFurther) {
  s->dic_DevKey_Att["0|3|9"]["level"] = 15;
  // The level is held both in the record and on the cell, so both are set before the detail is
  // opened again.
  cell->_myLevel = 15;
  edit->CallAndReset(cell, false);
  // More than enough items, so that the top level is the one thing that can refuse.
  s->dic_HaveItems[46] = 100000;
  edit->LevelUp();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_levelisfullnotup"});
  EXPECT_EQ(cell->_myLevel, 15);
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("level"), 15);
  EXPECT_EQ(s->dic_HaveItems[46], 100000);
  EXPECT_FALSE(pf->readyDic_devKey_newLevel.contains("0|3|9")) << "nothing queued for the server";
}

TEST_F(DeviceEditTest, AResetReturnsToLevelOneAndItsFirstValue) {
  // With the level at 8 and _float1 still 0.064, the way back to level 1 is seven steps of 0.002:
  // 0.064 - 0.014 = 0.05.
  s->dic_DevKey_Att["0|3|9"]["level"] = 8;
  net->Answer("DeviceBreakOrReset", R"([{"item":"46","count":5}])");
  edit->CallResetPop();
  pop->ClickOK();
  Frames(3);
  // Break and reset share one server script, and this argument tells them apart.
  EXPECT_EQ(net->Arg("DeviceBreakOrReset", 0, "rc_isBreak"), "false");
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("level"), 1);
  EXPECT_FLOAT_EQ(s->dic_DevKey_Att.at("0|3|9").at("_float1"), 0.05f);
  EXPECT_EQ(s->dic_HaveItems[46], 5);
  EXPECT_EQ(cell->_myLevel, 1);
}

TEST_F(DeviceEditTest, ABreakIsRefusedLockedPacedAfterFiveAndAMalformedAnswerKeepsTheDevice) {
  // The lock is checked after the player confirms: the prompt appears and no request goes out.
  s->dic_devKey_LockStatus["0|3|9"] = 1;
  edit->CallBreakPop();
  pop->ClickOK();
  Frames(2);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_islockcanun"});
  EXPECT_TRUE(net->Of("DeviceBreakOrReset").empty());
  s->dic_devKey_LockStatus["0|3|9"] = 0;
  // Puts the counter at its limit without making five breaks first, so the next one has to wait.
  edit->_heapBuyCount = UI_DeviceEdit::_heapBuyMax;
  // The answer is cut off in the middle of the JSON, so nothing can be read from it and the device
  // has to stay.
  net->Answer("DeviceBreakOrReset", "[{\"item\":");
  edit->CallBreakPop();
  pop->ClickOK();
  // At 60 frames a second this is 4 s, still inside the 5 s wait; the two seconds below go past
  // it.
  Frames(60 * 4);
  EXPECT_TRUE(net->Of("DeviceBreakOrReset").empty()) << "the sixth waits 5 s";
  Frames(60 * 2);
  EXPECT_EQ(net->Of("DeviceBreakOrReset").size(), 1u);
  EXPECT_EQ(edit->_heapBuyCount, 0);
  EXPECT_TRUE(s->dic_DevKey_Att.contains("0|3|9"));
  net->Answer("DeviceBreakOrReset", R"([{"item":"46","count":80}])");
  edit->CallBreakPop();
  pop->ClickOK();
  // The wait has set the counter back to 0, so this break goes out at once and a few frames are
  // enough.
  Frames(3);
  EXPECT_FALSE(s->dic_DevKey_Att.contains("0|3|9"));
  EXPECT_TRUE(s->list_HaveDevice.empty());
  EXPECT_EQ(s->dic_HaveItems[46], 80);
}

}  // namespace
