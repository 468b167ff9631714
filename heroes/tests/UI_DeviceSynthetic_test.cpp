/*
 * Runs the device synthesis page on a seeded set of equipment: cells in its bag are clicked to
 * place five inputs, the counter text follows, and a scripted server answer decides whether the
 * inputs are swapped for a new device. The helpers read cells out of a grid and click them as a
 * player would. SetUp must seed the devices before Build and PageToMeSet, since the bag is filled
 * from that state.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "ui/UI_Description.h"
#include "ui/UI_DescriptionManager.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using Json = platform::backend::Json;

class SyntheticTest : public heroes_testing::EquipmentTest {
 protected:
  void SetUp() override {
    EquipmentTest::SetUp();
    for (int i = 1; i <= 6; ++i) Device("0|2|" + std::to_string(i), 1);
    Device("1|2|7", 2);
    Device("2|1|8", 1);
    // Weapon 1|2|1 carries device 0|2|1 in slot 0, so that consuming this device can be seen to
    // turn the slot entry into 0=null.
    s->dic_WeaKey_SlotID_DevKey["1|2|1"] = {{0, "0=0|2|1"}};
    s->list_BagHaveWeapons.push_back("1|2|1");
    Build();
    syn = UI_DeviceSynthetic::me;
    syn->PageToMeSet();
  }
  std::vector<UI_DeviceHead*> Bag(engine::Transform* grid) const {
    std::vector<UI_DeviceHead*> out;
    // A cell queued for destruction can still be among the children, so it is skipped; otherwise a
    // refilled grid would count old and new cells together.
    for (engine::Transform* t : grid->children())
      if (!t->gameObject()->destroyQueued()) out.push_back(t->gameObject()->GetComponent<UI_DeviceHead>());
    return out;
  }
  UI_DeviceHead* InSynBag(const std::string& key) const {
    for (UI_DeviceHead* c : Bag(syn->synBagGrid.get()))
      if (c->devKey == key) return c;
    return nullptr;
  }
  void Place(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) InSynBag(k)->OnClick();
  }
  UI_DeviceSynthetic* syn = nullptr;
};

TEST_F(SyntheticTest, OnlyLevelOneDevicesComeAndTheCounterFollowsTheQualities) {
  EXPECT_EQ(Bag(syn->synBagGrid.get()).size(), 7u);
  EXPECT_EQ(Bag(UI_DeviceBag::me->bagGrid.get()).size(), 1u) << "level 2 stays in the device bag";
  // Four keys have 2 in the middle and the last has 1, so five are placed but the tip asks for one
  // quality. Clicking the last placed takes it out again, which gives 4/5.
  Place({"0|2|1", "0|2|2", "0|2|3", "0|2|4", "2|1|8"});
  EXPECT_EQ(syn->tx_tip->text(), "L_tip_needsameq");
  ASSERT_FALSE(syn->Placed().empty());
  syn->Placed().back()->OnClick();
  EXPECT_EQ(syn->tx_tip->text(), "4/5");
  Place({"0|2|5"});
  EXPECT_EQ(syn->tx_tip->text(), "L_tip_cansyn");
  EXPECT_TRUE(syn->b_sameQuality);
  InSynBag("0|2|6")->OnClick();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_tip_full"});
}

TEST_F(SyntheticTest, AResultReplacesTheInputsAndANullAnswerKeepsThem) {
  Place({"0|2|1", "0|2|2", "0|2|3", "0|2|4", "0|2|5"});
  net->Answer("DeviceSynthetic", nullptr);
  syn->BtnDevSysnthetic();
  Frames(80);
  EXPECT_EQ(syn->Placed().size(), 5u);
  EXPECT_FALSE(syn->b_doing);
  net->Answer("DeviceSynthetic", R"({"devKey": "1|3|40", "devAtt": {"_float1": 0.07, "level": 1}})");
  syn->BtnDevSysnthetic();
  Frames(80);
  // Index 1 is the second request, the one that succeeded; the null answer before it belonged to
  // request 0.
  EXPECT_EQ(net->Arg("DeviceSynthetic", 1, "rc_dKey5"), "0|2|5");
  EXPECT_TRUE(syn->Placed().empty());
  ASSERT_FALSE(Bag(syn->synBagGrid.get()).empty());
  UI_DeviceHead* made = Bag(syn->synBagGrid.get()).front();
  EXPECT_EQ(made->devKey, "1|3|40");
  EXPECT_TRUE(made->redPoint->activeSelf());
  EXPECT_EQ(syn->tx_tip->text(), "0/5");
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(s->dic_DevKey_Att.contains("0|2|" + std::to_string(i)));
  EXPECT_EQ(s->dic_WeaKey_SlotID_DevKey.at("1|2|1").at(0), "0=null") << "a consumed device leaves its slot";
  syn->BtnReadyDeviceBackBag();
  for (UI_DeviceHead* c : Bag(UI_DeviceBag::me->bagGrid.get())) EXPECT_EQ(c->status, UI_DeviceHead::kInBag);
  EXPECT_TRUE(Bag(syn->synBagGrid.get()).empty());
}

TEST_F(SyntheticTest, AHeldDeviceOpensItsDetailAndIsNotPlaced) {
  auto* manager = engine::GameObject::Create("descriptions")->AddComponent<UI_DescriptionManager>();
  (void)manager;
  UI_DeviceHead* cell = InSynBag("0|2|1");
  auto* des = cell->GetComponent<UI_Description>();
  ASSERT_TRUE(des);
  engine::PointerEventData e;
  des->OnPointerDown(e);
  // Twenty frames are too short for a hold and forty are enough. The click that ends a hold must
  // not place the device, while a click after the detail is closed does.
  Frames(20);
  des->OnPointerUp(e);
  EXPECT_FALSE(UI_DeviceEdit::me->selectDevCom) << "a short press";
  des->OnPointerDown(e);
  Frames(40);
  EXPECT_EQ(UI_DeviceEdit::me->selectDevCom.get(), cell);
  cell->OnClick();
  EXPECT_TRUE(syn->Placed().empty()) << "the release of a long press places nothing";
  UI_DeviceEdit::me->BtnCloseCheckGoldExpPannel();
  cell->OnClick();
  EXPECT_EQ(syn->Placed().size(), 1u);
}

}  // namespace
