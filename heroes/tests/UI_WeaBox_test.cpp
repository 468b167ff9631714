/*
 * Tests the purchase of a weapon box from the local checks to the answer. BuyWeaBox first looks at
 * the diamonds and the room in the bag and either prompts or opens the confirmation pop-up; the
 * request leaves once that is confirmed. Price and weapon are booked when a usable answer arrives,
 * so the tests compare the diamonds, the bag list and the requests after enough frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "heroes/UI_WeaBox.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using Json = platform::backend::Json;

class WeaBoxTest : public heroes_testing::EquipmentTest {
 protected:
  void SetUp() override {
    EquipmentTest::SetUp();
    Build();
    box = engine::GameObject::Find("PageCanvas")->transform()->Find("btn_weaBox999")->gameObject()->GetComponent<UI_WeaBox>();
  }
  int Diamonds() const { return s->dic_HaveItems[UI_WeaBox::kDiamond]; }
  // Buys through the confirmation pop-up, then lets the answer arrive.
  void Buy() {
    box->BuyWeaBox();
    // If a local check has stopped the purchase there is no pop-up to confirm, and the click is
    // left out.
    if (pop->b_isOpen) pop->ClickOK();
    Frames(600);
  }
  UI_WeaBox* box = nullptr;
};

// A weapon key reads type, quality and running number, so this is a type 2 weapon of quality 3.
const char* kReward = R"({"item": [], "weapon": [{"weaKey": "2|3|1", "weaData": {"level": 1}}]})";

TEST_F(WeaBoxTest, TheOfferHidesItselfAndAShortPriceSendsNothing) {
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // One diamond short of the price of 70.
  s->dic_HaveItems[UI_WeaBox::kDiamond] = 69;
  box->BuyWeaBox();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_needitemno"});
  EXPECT_FALSE(pop->b_isOpen);
  Frames(60);
  EXPECT_TRUE(net->Of("OpenBox").empty());
}

TEST_F(WeaBoxTest, AFullWeaponBagBuysNoBox) {
  s->dic_HaveItems[UI_WeaBox::kDiamond] = 500;
  // Fills the bag with 51 weapons, which is over the limit; taking one away again leaves 50, which
  // still passes.
  for (int i = 0; i < 51; ++i) s->list_BagHaveWeapons.push_back("0|0|" + std::to_string(i));
  box->BuyWeaBox();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_tip_bagfull"});
  EXPECT_FALSE(pop->b_isOpen);
  s->list_BagHaveWeapons.pop_back();
  box->BuyWeaBox();
  EXPECT_TRUE(pop->b_isOpen) << "fifty weapons still take one";
}

TEST_F(WeaBoxTest, AnAnswerTakesThePriceAndAddsTheWeaponElseNothingChanges) {
  struct Case {
    const char* what;
    Json answer;
    int diamondsLeft;
    std::size_t weapons;
  } cases[] = {
      {"refused", "0", 70, 0},
      {"no result", nullptr, 70, 0},
      {"not JSON", "{weapon", 70, 0},
      {"no weapon", R"({"item": []})", 70, 0},
      {"a weapon", kReward, 0, 1},
      {"a repeat of that weapon", kReward, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled to exactly one price for each case, so 0 left means paid and 70 means untouched.
    // The last case is paid although the weapon key is already in the bag, and the list stays at
    // one weapon.
    s->dic_HaveItems[UI_WeaBox::kDiamond] = 70;
    net->Answer("OpenBox", c.answer);
    Buy();
    EXPECT_EQ(net->Arg("OpenBox", net->Of("OpenBox").size() - 1, "rc_boxLine"), "999");
    EXPECT_EQ(Diamonds(), c.diamondsLeft);
    EXPECT_EQ(s->list_BagHaveWeapons.size(), c.weapons);
    EXPECT_FALSE(box->b_waitAnswer);
  }
  // Two answers with the same key leave a single cell, marked as new by its red point.
  ASSERT_EQ(UI_WeaponBag::me->bagGrid->childCount(), 1);
  EXPECT_TRUE(UI_WeaponBag::me->bagGrid->GetChild(0)->gameObject()->GetComponent<UI_WeaponHead>()->redPoint->activeSelf());
}

TEST_F(WeaBoxTest, ErrorsResendTheSameRequestUntilTheSixthShowsTheNetworkPopUp) {
  s->dic_HaveItems[UI_WeaBox::kDiamond] = 70;
  net->Fail("OpenBox", 6);
  Buy();
  // Together with the 600 frames in Buy this leaves time for the resends; the count of six below
  // also shows that no seventh request follows.
  Frames(3600);
  const auto sent = net->Of("OpenBox");
  ASSERT_EQ(sent.size(), 6u);
  // The fallbacks differ on purpose: a missing id gives an empty text on one side and "x" on the
  // other, so it fails the comparison.
  for (const Json& body : sent) EXPECT_EQ(body.value("RequestId", ""), sent[0].value("RequestId", "x"));
  EXPECT_TRUE(pop->b_isForce);
  EXPECT_EQ(Diamonds(), 70);
}

}  // namespace
