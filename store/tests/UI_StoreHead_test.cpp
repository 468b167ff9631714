/*
 * Checks the shop card in its two roles, as a pack that lists its contents and as a VIP card with
 * an end date. Pack text is split into entries that fill the card's cells, with icons and details
 * looked up in the item, hero and weapon tables of the save manager. VIP cards read their end from
 * saved data and compare it with the server time. A VIP card fills itself during the frame
 * updates, once the shop and its rows are there.
 */
#include <gtest/gtest.h>

#include "data/ItemDataClass.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"
#include "store/UI_StoreHead.h"
#include "ui/LG.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopRoleDes.h"

namespace {

class StoreHeadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    // Table rows are found by index, so ten item rows cover key 5 and the thirteen weapon rows
    // below are the fewest that cover key 12.
    auto items = std::make_shared<std::vector<ItemDataClass>>(10);
    (*items)[5].icon.name = "icon_5";
    auto itemTable = std::make_shared<ItemDataClassTable>();
    itemTable->Rows = items;
    s_->dataItemM = std::make_shared<ItemDataClassObject>();
    s_->dataItemM->Table = itemTable;
    auto weapons = std::make_shared<std::vector<WeaponDataClass>>(13);
    (*weapons)[12].headCath = "minigun";
    auto weaponTable = std::make_shared<WeaponDataClassTable>();
    weaponTable->Rows = weapons;
    s_->dataWeaponM = std::make_shared<WeaponDataClassObject>();
    s_->dataWeaponM->Table = weaponTable;
    card_ = engine::GameObject::Create("card")->AddComponent<UI_StoreHead>();
    for (int i = 0; i < 3; ++i) {
      auto* cell = engine::GameObject::Create("cell");
      // The order of the children matters: frame is child 0 and icon child 1, which is where
      // Icon() looks.
      for (const char* part : {"frame", "icon"}) {
        auto* child = engine::GameObject::Create(part);
        child->AddComponent<engine::Image>();
        child->transform()->SetParent(cell->transform());
      }
      auto* label = engine::GameObject::Create("count");
      label->AddComponent<engine::Text>();
      label->transform()->SetParent(cell->transform());
      card_->packItems.emplace_back(cell);
    }
  }
  engine::Image* Icon(int cell) const {
    return card_->packItems[cell]->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>();
  }
  SaveManager* s_ = nullptr;
  UI_StoreHead* card_ = nullptr;
};

// Entries are parted by "|" and read as key=count, with a leading w for a weapon. The item's count
// of 100 shows in its cell and is kept in _itemCount, while the weapon's cell shows no number.
TEST_F(StoreHeadTest, PackContentsFillOneCellAnEntry) {
  card_->SetPackItemShow("5=100|w12=3");
  EXPECT_TRUE(card_->packItems[0]->activeSelf());
  EXPECT_EQ(Icon(0)->sprite.name, "icon_5");
  EXPECT_EQ(card_->_itemCount, 100);
  EXPECT_EQ(card_->packItems[0]->GetComponentInChildren<engine::Text>()->text(), "100");
  EXPECT_TRUE(card_->packItems[1]->activeSelf());
  EXPECT_EQ(card_->packItems[1]->GetComponentInChildren<engine::Text>()->text(), "");
  EXPECT_FALSE(card_->packItems[2]->activeSelf());
  // More entries than cells: the rest are left out; nothing shows for an empty text.
  card_->SetPackItemShow("5=1|5=2|5=3|5=4");
  EXPECT_TRUE(card_->packItems[2]->activeSelf());
  card_->SetPackItemShow("");
  for (auto& cell : card_->packItems) EXPECT_FALSE(cell->activeSelf());
}

TEST_F(StoreHeadTest, PackCellsDescribeItemsAndOpenTheDetailOfHeroesAndWeapons) {
  auto tanks = std::make_shared<std::vector<TankDataClass>>(3);
  (*tanks)[2].name = "L_blade";
  auto tankTable = std::make_shared<TankDataClassTable>();
  tankTable->Rows = tanks;
  s_->dataTankM = std::make_shared<TankDataClassObject>();
  s_->dataTankM->Table = tankTable;
  (*s_->dataItemM->Table->Rows)[5].des = "L_item5des";
  // The cells get their button and description here and not in SetUp, so the test above also
  // covers cells that have neither.
  for (auto& cell : card_->packItems) {
    cell->AddComponent<engine::Button>();
    cell->AddComponent<UI_Description>();
  }
  auto* pop = engine::GameObject::Create("UI_PopRoleDes")->AddComponent<UI_PopRoleDes>();
  // The prefix r points to a hero row and w to a weapon row. Those two cells have their
  // description switched off, since a press on them is meant for the detail window instead.
  card_->SetPackItemShow("5=100|r2=3|w12=3");
  auto des = [this](int i) { return card_->packItems[i]->GetComponent<UI_Description>(); };
  EXPECT_EQ(des(0)->des, LG::St("L_item5des"));
  EXPECT_TRUE(des(0)->enabled());
  EXPECT_FALSE(des(1)->enabled());
  EXPECT_FALSE(des(2)->enabled());
  card_->packItems[1]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(pop->tx_roleName.text(), LG::St("L_blade"));
  // Without the weapon detail on the scene the press does nothing.
  card_->packItems[2]->GetComponent<engine::Button>()->onClick.Invoke();
}

// Three states are told apart: card 0 ended an hour ago, card 2 has an empty end date and does not
// end, and card 1 has no entry, which means it was not bought.
TEST_F(StoreHeadTest, AVipCardEndsUnlessItIsThePermanentOne) {
  s_->serverNowTime = "2024-05-03 12:00:00";
  s_->has_vipCardData = {{"0", {{"endDate", "2024/05/03 11:00:00"}}}, {"2", {{"endDate", ""}}}};
  card_->_myCardLine = 0;
  EXPECT_TRUE(card_->B_VipCardTimeEnd());
  card_->_myCardLine = 2;
  EXPECT_FALSE(card_->B_VipCardTimeEnd());
  card_->_myCardLine = 1;
  EXPECT_TRUE(card_->B_NotBuyVipCard());
  // The new end lies two days after the server time, and 2 * 24 * 60 = 2880 minutes. The saved
  // date is written with slashes and the server time with dashes, and both are read.
  s_->has_vipCardData["1"] = {{"endDate", "2024/05/05 12:00:00"}};
  EXPECT_EQ(card_->EndRemainMinutes(), 2880);
  card_->ActiveThisCard(30);
  EXPECT_TRUE(card_->b_cardIsActive);
  EXPECT_EQ(card_->_saveAddedDay, 30);
}

TEST_F(StoreHeadTest, AVipCardSlotFillsFromItsRowOnceTheShopHasTheRows) {
  s_->serverNowTime = "2024-05-03 12:00:00";
  s_->has_vipCardData = {{"0", {{"endDate", "2024/05/01 00:00:00"}}}, {"2", {{"endDate", ""}}}};
  std::vector<UI_StoreHead*> cards;
  for (int line : {0, 2}) {
    auto* go = engine::GameObject::Create("vip");
    auto* card = go->AddComponent<UI_StoreHead>();
    card->IAmCardHead = true;
    // The slot's line picks both its row in the shop data and its saved entry, here the ended card
    // and the permanent one.
    card->_myCardLine = line;
    card->tx_count = engine::GameObject::Create("count", go->transform())->AddComponent<engine::Text>();
    card->ob_remainBox = engine::GameObject::Create("box", go->transform());
    cards.push_back(card);
  }
  // These frames run before a shop exists, so the cards must wait and try again later, not give up
  // or count as filled.
  Frames(2);
  EXPECT_FALSE(cards[0]->b_setMyCardOver);  // no shop yet
  auto* store = engine::GameObject::Create("UI_Store")->AddComponent<UI_Store>();
  s_->ArrDataStoreVIPCard = UI_Store::Json::array(
      {{{"_count", 300}, {"linkageID", "5|50=5|1"}}, {{"_count", 980}}, {{"_count", 1980}}});
  // The rows arrived after the cards were created, and the frames alone are enough for both to
  // pick them up, with no further call.
  Frames(2);
  for (auto* c : cards) EXPECT_TRUE(c->b_setMyCardOver);
  EXPECT_EQ(cards[0]->tx_count->text(), "300");
  EXPECT_EQ(cards[0]->typeName, "vipCard");
  EXPECT_FALSE(cards[0]->ob_remainBox->activeSelf());  // ended
  EXPECT_FALSE(cards[0]->b_cardIsActive);
  EXPECT_TRUE(cards[1]->ob_remainBox->activeSelf());  // the permanent card
  EXPECT_TRUE(cards[1]->b_cardIsActive);
  // A filled card enters the shop's list once, although several frames have run.
  EXPECT_EQ(store->oterHeadList.size(), 2u);
}

}  // namespace
