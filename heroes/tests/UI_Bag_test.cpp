/*
 * Drives the bag through rewards, item cells, the weapon limit, uploads on closing and page
 * sorting, and checks both the player state and the cells on show. BagTest fills SaveManager with
 * small item and talent tables and records hero grants instead of carrying them out. BagPagesTest
 * adds weapon and device pages on top of it. Counts live in SaveManager's dic_HaveItems, and the
 * cells follow them when the bag is told of a change, so the tests alter the count first and call
 * the bag afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/ItemDataClass.h"
#include "data/TalentDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_Item.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/UI_Description.h"
#include "engine/ui/Selectable.h"

namespace {

using Json = UI_Bag::Json;

// Items 0..9 (1 is gold, 8 a box) and talent lines 0..3 of quality line % 3.
class BagTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    // The row index is the item id, so 10 is the first id past the table; the tests use 10, 40 and
    // 50 for that.
    auto items = std::make_shared<std::vector<ItemDataClass>>(10);
    (*items)[1].type = ItemType::gold;
    (*items)[8].type = ItemType::moreBox;
    auto itemTable = std::make_shared<ItemDataClassTable>();
    itemTable->Rows = items;
    s_->dataItemM = std::make_shared<ItemDataClassObject>();
    s_->dataItemM->Table = itemTable;
    auto talents = std::make_shared<std::vector<TalentDataClass>>(4);
    for (int i = 0; i < 4; ++i) (*talents)[static_cast<std::size_t>(i)].quality = static_cast<Quality>(i % 3);
    auto talentTable = std::make_shared<TalentDataClassTable>();
    talentTable->Rows = talents;
    s_->dataTalent = std::make_shared<TalentDataClassObject>();
    s_->dataTalent->Table = talentTable;
    s_->dic_HaveItems.clear();
    auto* go = engine::GameObject::Create("UI_Bag");
    bag_ = go->AddComponent<UI_Bag>();
    bag_->gridGemChild = engine::GameObject::Create("grid")->transform();
    // Stands in for the hero bag: a granted hero shows up as a row number in heroes_, and no
    // UI_ChBag is needed.
    UI_ChBag::Action_CreatRoleAndShow = [this](int line) { heroes_.push_back(line); };
  }
  int Have(int id) { return s_->dic_HaveItems[id]; }

  SaveManager* s_ = nullptr;
  UI_Bag* bag_ = nullptr;
  std::vector<int> heroes_;
};

TEST_F(BagTest, RewardAnswersGrantAndListWhatTheyHold) {
  struct Case {
    const char* what;
    const char* answer;
    // Entries read "id|count" for an item, "t" with line and quality for a talent, and "w" with
    // the first two parts of the key for a weapon: "12|3|77" gives "w12|3".
    std::vector<std::string> listed;
    // At most one hero is expected per answer: [9,4] hands over 9 alone, and the text "7" works as
    // well as a number. In the malformed case entries fail for a missing count, a text that is no
    // number, a bare number among the items, a negative id or count, a talent line past the four
    // rows, or a short or absent weapon key, and the good entries around them still count.
    std::vector<int> heroes;
  } cases[] = {
      {"items summed per id", R"({"item":["5|10","5|20","7|1"]})", {"5|30", "7|1"}, {}},
      {"empty", R"({"item":[]})", {}, {}},
      {"talents after items", R"({"item":["2|3"],"talent":[1,"2"]})", {"2|3", "t1|1", "t2|2"}, {}},
      {"a weapon", R"({"item":[],"weapon":[{"weaKey":"12|3|77","weaData":{}}]})", {"w12|3"}, {}},
      {"one hero entry is enough", R"({"item":[],"role":["7"]})", {}, {7}},
      {"the first of two", R"({"item":[],"role":[9,4]})", {}, {9}},
      {"malformed entries skipped", R"({"item":["5","x|2","5|2",7,"-1|3","4|-2","4|1"],"talent":["a",99],
         "weapon":[{"weaKey":"12"},{"weaData":{}}],"role":["hero"]})", {"5|2", "4|1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded heroes are emptied for the next case, but the item counts are not: the totals
    // after the loop add up over all the cases.
    heroes_.clear();
    bag_->CreatLocalAndShowMoreTypeItems(Json::parse(c.answer));
    EXPECT_EQ(bag_->lastShown, c.listed);
    EXPECT_EQ(heroes_, c.heroes);
  }
  // 10 + 20 from the first case and 2 from the malformed one make 32. Item 4 ends at 1 because its
  // "-2" entry is skipped and not subtracted.
  EXPECT_EQ(Have(5), 32);
  EXPECT_EQ(Have(7), 1);
  EXPECT_EQ(Have(4), 1);
  EXPECT_EQ(s_->dic_TalentLine_Level[1], 1);
  // The player's list keeps the full key, though the shown entry has two parts, and the two
  // malformed weapons add nothing to it.
  ASSERT_EQ(s_->list_BagHaveWeapons.size(), 1u);
  EXPECT_EQ(s_->list_BagHaveWeapons[0], "12|3|77");
}

TEST_F(BagTest, OneCellPerItemUpdatedAndGoneAtZero) {
  // Each count change reaches the bag as the item refresh service tells it.
  bag_->AddItem(5, 10);
  // AddItem changes the count and CreatOneItem brings the cell in line with it. The second round
  // finds the cell of id 5 and raises its number from 10 to 30.
  bag_->CreatOneItem(5);
  bag_->AddItem(5, 20);
  bag_->CreatOneItem(5);
  ASSERT_EQ(bag_->itemCells.size(), 1u) << "a count change updates the cell";
  EXPECT_EQ((*bag_->itemCells.Find(5))->shownCount, 30);
  // The count is set directly, so it is the following CreatOneItem call that has to notice the
  // zero and take the cell out of itemCells.
  s_->dic_HaveItems[5] = 0;
  bag_->CreatOneItem(5);
  EXPECT_EQ(bag_->itemCells.size(), 0u);
  bag_->CreatOneItem(50);  // past the table
  EXPECT_EQ(bag_->itemCells.size(), 0u);
}

TEST_F(BagTest, TheFirstFillSkipsGoldAndIdsPastTheTable) {
  // Of the four held ids 3 and 8 get cells: 1 is gold and 40 lies past the ten rows.
  s_->dic_HaveItems[3] = 2;
  s_->dic_HaveItems[40] = 1;
  s_->dic_HaveItems[1] = 900;
  s_->dic_HaveItems[8] = 1;
  bag_->redPointIn = engine::GameObject::Create("redPointIn");
  bag_->AwakeCreatItems();
  EXPECT_NE(bag_->itemCells.Find(3), nullptr);
  EXPECT_NE(bag_->itemCells.Find(8), nullptr) << "an id past the table does not end the fill";
  EXPECT_EQ(bag_->itemCells.Find(1), nullptr);
  EXPECT_EQ(bag_->itemCells.size(), 2u);
  EXPECT_TRUE(bag_->redPointIn->activeSelf()) << "a box is in the bag";
}

// A cell carries its row's looks and a tooltip source of its kind; its press hides a box's red point.
TEST_F(BagTest, ACellShowsItsRowWithATooltipAndItsPressClearsTheRedPoint) {
  // The texts go in before the cells are made, because CreatItem takes the title and the tooltip
  // from the row.
  auto& rows = *s_->dataItemM->Table->Rows;
  rows[3].name = "L_item3";
  rows[3].des = "L_item3_des";
  rows[8].des = "L_box_des";
  UI_Item* plain = bag_->CreatItem(3, 7, bag_->gridGemChild.get());
  UI_Item* box = bag_->CreatItem(8, 1, bag_->gridGemChild.get());
  ASSERT_TRUE(plain && box);
  EXPECT_EQ(bag_->CreatItem(10, 1, bag_->gridGemChild.get()), nullptr) << "past the table";
  EXPECT_EQ(plain->tx_count->text(), "7");
  EXPECT_EQ(plain->tx_title->text(), "L_item3");
  EXPECT_EQ(plain->transform()->parent(), bag_->gridGemChild.get());
  auto* tip = plain->GetComponent<UI_Description>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->type, "item");
  EXPECT_EQ(tip->_line, 3);
  EXPECT_EQ(tip->des, "L_item3_des");
  auto* boxTip = box->GetComponent<UI_Description>();
  ASSERT_TRUE(boxTip);
  EXPECT_EQ(boxTip->type, "box");
  // The box already has its tooltip from CreatItem, so this second call has to reuse that
  // component and not add another.
  UI_Bag::SetDescription(box->transform(), 8, rows[8]);
  EXPECT_EQ(box->gameObject()->GetComponents<UI_Description>().size(), 1u) << "one source a cell";
  EXPECT_FALSE(plain->redPoint->activeSelf());
  ASSERT_TRUE(box->redPoint->activeSelf());
  Frames(1);
  box->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(box->redPoint->activeSelf());
}

TEST_F(BagTest, TheWeaponBagIsFullPastFiftyWeapons) {
  s_->list_BagHaveWeapons.clear();
  // The limit has to be passed, not just reached: 50 weapons are still accepted and the 51st makes
  // the bag full. The last part of the key keeps them distinct.
  for (int i = 0; i < 50; ++i) s_->list_BagHaveWeapons.push_back("0|0|" + std::to_string(i));
  EXPECT_FALSE(UI_Bag::ChcekWeaponIsFull());
  s_->list_BagHaveWeapons.push_back("0|0|50");
  EXPECT_TRUE(UI_Bag::ChcekWeaponIsFull());
}

TEST_F(BagTest, ClosingTheBagUploadsWhatItsPagesQueuedOnce) {
  auto t = std::make_unique<backend_testing::ScriptedTransport>();
  // Ownership moves to the client on the next line; this plain pointer stays usable for scripting
  // and counting until the transport is replaced at the end.
  backend_testing::ScriptedTransport* net = t.get();
  platform::backend::BackendClient::Get().SetTransport(std::move(t));
  auto* pf = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  net->Answer("ChangeWeaponLvAndLocation", Json{{"12|3|77", "1"}});
  net->Answer("ChangeDeviceLvAndLocation", true);
  net->Answer("SetLockStatus", true);
  // Three kinds of change are queued: a weapon's place, a device's place and a lock. The device
  // and lock queues are filled by hand, so their change flags have to be raised along with them.
  pf->AddWeaponLocationToReadyDic("12|3|77", 16);
  pf->readyDic_deviceKey_status["d1"] = "team";
  pf->device_LvLocationIsChge = true;
  pf->readyDic_typeID_KeyOrLockStatus[1]["12|3|77"] = 1;
  pf->b_lockChge = true;
  auto* tab = engine::GameObject::Create("btn_pageFirst")->AddComponent<engine::Button>();
  int pressed = 0;
  // Counts the presses the bag itself makes on its first tab while it opens.
  tab->onClick.AddListener([&pressed] { ++pressed; });
  bag_->btn_pageFirst = tab;
  bag_->BtnSetInMy();
  EXPECT_TRUE(bag_->iAmOpen);
  EXPECT_EQ(pressed, 1) << "the bag opens on its first page";
  bag_->BtnSetColse();
  Frames(240);
  // Closing again would send a queue that had not been emptied a second time, and the count of one
  // request per script would fail.
  bag_->BtnSetColse();
  Frames(240);
  EXPECT_FALSE(bag_->iAmOpen);
  for (const char* script : {"ChangeWeaponLvAndLocation", "ChangeDeviceLvAndLocation", "SetLockStatus"})
    EXPECT_EQ(net->Of(script).size(), 1u) << script;
  // The client is shared, so the scripted transport is taken out again and does not answer for
  // later tests.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
}

// Weapon cells of qualities 2, 0, 3, 1 on the weapon page, and one hidden (ignored).
class BagPagesTest : public BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    bag_->gridWeapon = engine::GameObject::Create("gridWeapon")->transform();
    bag_->gridDevice = engine::GameObject::Create("gridDevice")->transform();
    for (int q : {2, 0, 3, 1}) Weapon(q);
    // Quality 9 is higher than the others, so this cell would show at an end of the order if the
    // sort or the reading counted it.
    Weapon(9)->gameObject()->SetActive(false);
  }
  // Status kInAllBag marks the cell as lying on the bag's page; the emptying test expects it to
  // change to kInBag.
  UI_WeaponHead* Weapon(int quality) {
    auto* go = engine::GameObject::Create("w" + std::to_string(quality), bag_->gridWeapon.get());
    auto* cell = go->AddComponent<UI_WeaponHead>();
    cell->_qualityID = quality;
    cell->status = UI_WeaponHead::kInAllBag;
    return cell;
  }
  // Reads the qualities in child order, which is the order on the page, and passes over inactive
  // cells.
  std::vector<int> Order(engine::Transform* grid) {
    std::vector<int> q;
    for (int i = 0; i < grid->childCount(); ++i)
      if (auto* w = grid->GetChild(i)->gameObject()->GetComponent<UI_WeaponHead>(); w && w->gameObject()->activeSelf())
        q.push_back(w->_qualityID);
    return q;
  }
};

TEST_F(BagPagesTest, PageSortsPutTheHighestFirstFor98AndTheLowestOtherwise) {
  // Moved off on purpose, so that the -1600 expected below can only come from the page call.
  bag_->gridWeapon->localPosition = engine::Vector3(5, 5, 0);
  bag_->SetWeaChoicePannelPage(98);
  EXPECT_EQ(Order(bag_->gridWeapon.get()), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(bag_->gridWeapon->localPosition.y, -1600.0f) << "the page is put back before the sort";
  bag_->SetWeaChoicePannelPage(0);
  EXPECT_EQ(Order(bag_->gridWeapon.get()), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(BagPagesTest, EmptyingThePagesReturnsTheirCellsToTheBags) {
  // The weapon bag and its grid have to be there before the page is emptied, since the cells move
  // into that grid.
  auto* weaponBag = engine::GameObject::Create("UI_WeaponBag")->AddComponent<UI_WeaponBag>();
  weaponBag->bagGrid = engine::GameObject::Create("bagGrid")->transform();
  bag_->OutWeaponGrid();
  // The page starts with five children, four shown and one hidden. One leaves within the call, and
  // the other three follow while the frames below run.
  EXPECT_EQ(bag_->gridWeapon->childCount(), 4) << "the first cell at once, then one a physics step";
  Frames(60);
  EXPECT_EQ(bag_->gridWeapon->childCount(), 1) << "the hidden cell stays";
  EXPECT_EQ(weaponBag->bagGrid->childCount(), 4);
  for (int i = 0; i < weaponBag->bagGrid->childCount(); ++i) {
    auto* cell = weaponBag->bagGrid->GetChild(i)->gameObject()->GetComponent<UI_WeaponHead>();
    EXPECT_EQ(cell->status, UI_WeaponHead::kInBag);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
  }
  // The handle is cleared once the last cell has moved, which marks the emptying as done.
  EXPECT_FALSE(bag_->co_outWeapon);

  auto* deviceBag = engine::GameObject::Create("UI_DeviceBag")->AddComponent<UI_DeviceBag>();
  deviceBag->bagGrid = engine::GameObject::Create("devGrid")->transform();
  auto* dev = engine::GameObject::Create("d", bag_->gridDevice.get())->AddComponent<UI_DeviceHead>();
  dev->status = "inAllBag";
  // No frames run before the checks: a device moves within the call, unlike the weapons, which
  // take several steps.
  bag_->OutDevice();
  EXPECT_EQ(dev->transform()->parent(), deviceBag->bagGrid.get());
  EXPECT_EQ(dev->status, "inBag");
  // For devices the receiving grid itself is hidden, where the weapon cells were hidden one by
  // one.
  EXPECT_FALSE(deviceBag->bagGrid->gameObject()->activeSelf());
}

}  // namespace
