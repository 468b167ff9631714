/*
 * Opens the device bag for a weapon slot and checks which devices it lists, how a swap is stored
 * and queued for the server, and how a slot's shape is rerolled. A weapon is first shown in the
 * weapon detail, then CallMe opens the bag for one of its slots, and a click on a cell mounts that
 * device. The slot text in SaveManager is the record of what is mounted, and the PlayFabManager
 * queues have to agree with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using Json = platform::backend::Json;

class DeviceBagTest : public heroes_testing::EquipmentTest {
 protected:
  UI_DeviceBag* bag() const { return UI_DeviceBag::me; }
  UI_WeaponEdit* detail() const { return lobby->ui_WeaponEdit.get(); }
  // Weapon "1|2|1" (type 1) at a level with its slot texts, shown in the detail.
  void ShowWeapon(float level, const UI_WeaponEdit::SlotMap& slots) {
    s->dic_WeaKey_Att["1|2|1"] = {{"damageWL", 10}, {"level", level}};
    // A slot text is the slot's shape, "=", and the mounted device's key or null: "0=0|1|5" is
    // shape 0 carrying device "0|1|5".
    s->dic_WeaKey_SlotID_DevKey["1|2|1"] = slots;
    auto* cell = engine::GameObject::Create("cell")->AddComponent<UI_WeaponHead>();
    cell->weaKey = "1|2|1";
    cell->status = UI_WeaponHead::kInTeam;
    cell->_typeID = 1;
    detail()->CallAndResetWeaponEdit(cell, false);
  }
  UI_DeviceHead* Cell(const std::string& key) const {
    // A destroyed cell stays in the grid until the frame ends, so cells queued for destruction are
    // passed over; null means the device has no live cell.
    for (engine::Transform* t : bag()->bagGrid->children())
      if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>(); c->devKey == key && !t->gameObject()->destroyQueued())
        return c;
    return nullptr;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (engine::Transform* t : bag()->bagGrid->children()) {
      auto* c = t->gameObject()->GetComponent<UI_DeviceHead>();
      if (!t->gameObject()->destroyQueued()) out.push_back(c->devKey + (c->grayOBJ->activeSelf() ? " grey" : ""));
    }
    return out;
  }
};

TEST_F(DeviceBagTest, ASlotListsTheFittingDevicesHighestQualityFirstAndGreysTheRest) {
  // The middle number is the quality, so "0|3|3" comes before "0|1|1". The greyed devices are not
  // sorted by it, and the malformed key "x" gets no cell.
  for (const char* key : {"0|1|1", "2|1|2", "0|3|3", "1|4|4", "x"}) Device(key, 1);
  Build();
  bag()->CallMe(1, 0, 0, true);
  EXPECT_EQ(Order(), (std::vector<std::string>{"0|3|3", "0|1|1", "2|1|2 grey", "1|4|4 grey"}));
  bag()->Sort(2, 5);
  ASSERT_FALSE(Order().empty());
  EXPECT_EQ(Order().front(), "2|1|2") << "listed types 2 and 5";
  // No device here fits, so all are grey and stay in the order the sort before left.
  bag()->Sort(2, 3);
  EXPECT_EQ(Order(), (std::vector<std::string>{"2|1|2 grey", "0|3|3 grey", "0|1|1 grey", "1|4|4 grey"}))
      << "the others keep their order";
}

TEST_F(DeviceBagTest, ASwapReturnsTheSlotsDeviceAndMountsTheChosenOneInTheSameShape) {
  // The false goes with a device that a slot already carries; the chosen one below lies in the
  // bag.
  Device("0|1|5", 2, false);
  Device("0|3|6", 1);
  Build();
  ShowWeapon(20, {{0, "0=0|1|5"}, {1, "1=null"}});
  // A selection that matches no device: the swap has to learn the outgoing device from the slot
  // text, not from here.
  UI_DeviceEdit::me->selectDevKey = "stale";
  bag()->CallMe(1, 0, 0, false);
  Cell("0|3|6")->OnClick();
  Frames(1);
  EXPECT_EQ(s->dic_WeaKey_SlotID_DevKey.at("1|2|1").at(0), "0=0|3|6");
  EXPECT_EQ(pf->readyDic_deviceKey_status.at("0|1|5"), "bag") << "the device the slot text names";
  EXPECT_EQ(pf->readyDic_deviceKey_status.at("0|3|6"), "team");
  // The queue carries the same text as the local slot, so the server is told what the player sees.
  EXPECT_EQ(pf->readyDic_weaKey_slotID_DevKey.at("1|2|1"), std::vector<std::string>{"0=0|3|6"});
  EXPECT_EQ(s->list_HaveDevice, std::vector<std::string>{"0|1|5"});
  ASSERT_TRUE(Cell("0|1|5"));
  EXPECT_FALSE(Cell("0|3|6"));
  // Taken off again: the slot keeps its shape.
  detail()->devSlot0->DownToBag();
  EXPECT_EQ(s->dic_WeaKey_SlotID_DevKey.at("1|2|1").at(0), "0=null");
  // Still one entry: the new text for slot 0 replaces the queued "0=0|3|6" and is not added behind
  // it.
  EXPECT_EQ(pf->readyDic_weaKey_slotID_DevKey.at("1|2|1"), std::vector<std::string>{"0=null"});
  EXPECT_EQ(pf->readyDic_deviceKey_status.at("0|3|6"), "bag");
}

TEST_F(DeviceBagTest, AOnlyOneDeviceIsRefusedWhereverTheWeaponCarriesOneOfItsLine) {
  // The rows are copied, changed and put back as a new table, so the vector the fixture supplied
  // is left as it was.
  auto rows = *s->dataDeviceM->Table->Rows;
  rows[1].b_onlyEquipOne = true;
  rows[1].shapeID = 2;
  s->dataDeviceM->Table->Rows = std::make_shared<std::vector<DeviceDataClass>>(rows);
  Device("0|1|1", 1, false);
  Device("1|1|2", 1, false);
  Device("1|2|3", 1);
  Build();
  ShowWeapon(30, {{0, "0=0|1|1"}, {1, "1=1|1|2"}, {2, "2=null"}});
  bag()->CallMe(1, 2, 2, true);
  Cell("1|2|3")->OnClick();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_tip_notsamezb"});
  EXPECT_EQ(s->dic_WeaKey_SlotID_DevKey.at("1|2|1").at(2), "2=null");
}

TEST_F(DeviceBagTest, TheShapeRerollNeedsAnOpenedEmptySlotAndItsItem) {
  Build();
  ShowWeapon(9, {{0, "0=null"}});
  bag()->CallMe(1, 0, 0, true);
  EXPECT_FALSE(bag()->btn_wash->gameObject()->activeSelf()) << "below level 10";
  ShowWeapon(10, {{0, "0=null"}});
  bag()->CallMe(1, 0, 0, true);
  EXPECT_TRUE(bag()->btn_wash->gameObject()->activeSelf());
  s->dic_HaveItems[UI_DeviceBag::kWashItem] = 0;
  bag()->CallWashPop();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_slotneedzkq"});
  s->dic_HaveItems[UI_DeviceBag::kWashItem] = 2;
  // The null answer leaves both slot and item as they were; the answer 2 becomes the slot's new
  // shape and uses up one item, from 2 to 1.
  for (const Json& answer : {Json(nullptr), Json(2)}) {
    net->Answer("WeaponDevWash", answer);
    bag()->CallWashPop();
    pop->ClickOK();
    Frames(3);
  }
  // The request carries the slot's shape before the reroll, here 0.
  EXPECT_EQ(net->Arg("WeaponDevWash", 0, "rc_shapeID"), "0");
  EXPECT_EQ(s->dic_WeaKey_SlotID_DevKey.at("1|2|1").at(0), "2=null");
  EXPECT_EQ(s->dic_HaveItems[UI_DeviceBag::kWashItem], 1) << "a null answer keeps the item";
  EXPECT_FALSE(UIManager::openWait);
}

}  // namespace
