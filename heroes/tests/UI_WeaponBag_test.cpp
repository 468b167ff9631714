/*
 * Tests the weapon bag: which weapons get a cell, how the cells are ordered and greyed for a hero,
 * what a cell shows of its device slots, and how the cells follow the weapon list in SaveManager.
 * Weapons are recorded first and Build then creates the scene with one cell for each usable key.
 * After that the tests call the bag or tap a cell and read the grid back through Cells(). List,
 * attributes and cells are tied together by the weapon key, written as type, quality and number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

class WeaponBagTest : public heroes_testing::EquipmentTest {
 protected:
  UI_WeaponBag* bag() const { return UI_WeaponBag::me; }
  std::vector<UI_WeaponHead*> Cells() const {
    std::vector<UI_WeaponHead*> out;
    // A destroyed object stays a child until its destruction is carried out, so cells already
    // queued for it are skipped and the result holds just the live ones, in grid order.
    for (engine::Transform* t : bag()->bagGrid->children())
      if (!t->gameObject()->destroyQueued()) out.push_back(t->gameObject()->GetComponent<UI_WeaponHead>());
    return out;
  }
  // Returns null if no live cell in the grid carries the key, so a cell moved to another parent is
  // not found either.
  UI_WeaponHead* Cell(const std::string& key) const {
    for (UI_WeaponHead* c : Cells())
      if (c->weaKey == key) return c;
    return nullptr;
  }
};

TEST_F(WeaponBagTest, OpeningListsTheHerosTypesHighestQualityFirstThenTheOthersGreyed) {
  // Type = row: A type 1 quality 2, B type 2 quality 4, C type 3 quality 0.
  for (const char* key : {"1|2|1", "2|4|2", "3|0|3", "1|un|4", "5", "9|1|1"}) Weapon(key);
  Build();
  EXPECT_EQ(Cells().size(), 3u) << "a key holding \"un\", under two numbers or of no row gets no cell";
  for (UI_WeaponHead* c : Cells()) EXPECT_FALSE(c->gameObject()->activeSelf());
  // The argument lists the weapon types the hero can carry, here 1 and 3. Type 2 has the highest
  // quality of the three weapons, 4, yet comes last because it does not fit.
  bag()->CallMe("1|3");
  std::vector<std::string> order;
  for (UI_WeaponHead* c : Cells()) order.push_back(c->weaKey + (c->b_lockMe ? " grey" : ""));
  EXPECT_EQ(order, (std::vector<std::string>{"1|2|1", "3|0|3", "2|4|2 grey"}));
  EXPECT_FALSE(bag()->btn_notHaveToGetWay->activeSelf());
  bag()->CloseMe();
  for (UI_WeaponHead* c : Cells()) EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(WeaponBagTest, AnEmptyBagShowsTheWayToGetWeapons) {
  Build();
  bag()->CallMe("1");
  EXPECT_TRUE(bag()->btn_notHaveToGetWay->activeSelf());
}

TEST_F(WeaponBagTest, TheWeaponLevelOpensItsDeviceSlots) {
  struct Case {
    // The levels sit on both sides of the limits: 9 shows no slot, 10 the first, 29 still two and
    // 30 the third.
    float level;
    std::vector<bool> shown;
  } cases[] = {{9, {false, false, false}}, {10, {true, false, false}}, {29, {true, true, false}}, {30, {true, true, true}}};
  // Level of the mounted device, which its icon shows as the text "4" further down.
  s->dic_DevKey_Att["0|3|8"]["level"] = 4;
  for (const Case& c : cases) {
    // The level doubles as the running number, so the four weapons of the same type and quality
    // get different keys.
    const std::string key = "1|2|" + std::to_string(static_cast<int>(c.level));
    Weapon(key, c.level);
    // A slot's text is the slot's shape, an equals sign and the device key, or null if nothing is
    // mounted. Slot 1 therefore has shape 2 and is empty.
    s->dic_WeaKey_SlotID_DevKey[key] = {{0, "0=0|3|8"}, {1, "2=null"}, {2, "1=null"}};
  }
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UI_WeaponHead* cell = Cell("1|2|" + std::to_string(static_cast<int>(c.level)));
    ASSERT_TRUE(cell);
    const engine::GameObject* slots[] = {cell->devSlot0.get(), cell->devSlot1.get(), cell->devSlot2.get()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i]->activeSelf(), c.shown[static_cast<std::size_t>(i)]) << i;
  }
  UI_WeaponHead* full = Cell("1|2|30");
  // The first child of a slot is the icon of the mounted device; it is switched off while the slot
  // itself stays visible.
  engine::GameObject* mounted = full->devSlot0->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(mounted->activeSelf());
  EXPECT_EQ(mounted->GetComponentInChildren<engine::TextBase>(true)->text(), "4");
  EXPECT_FALSE(full->devSlot1->transform()->GetChild(0)->gameObject()->activeSelf()) << "an empty slot";
  EXPECT_EQ(full->devSlot1->GetComponent<engine::Image>()->sprite.name, UIManager::DeviceShapeBG(2).name);
}

TEST_F(WeaponBagTest, AGrantedWeaponIsRecordedOnceWithOneNewCell) {
  Build();
  const auto weapon = platform::backend::Json::parse(R"({"level": 1, "damageWL": 40})");
  // The same key is granted twice, as a repeated answer would do: the second call must add neither
  // a list entry nor a cell.
  for (int i = 0; i < 2; ++i) UI_WeaponBag::CreatLocalWeapon(weapon, "2|3|8");
  // A key without type, quality and number is dropped before anything is recorded.
  UI_WeaponBag::CreatLocalWeapon(weapon, "7");
  EXPECT_EQ(std::count(s->list_BagHaveWeapons.begin(), s->list_BagHaveWeapons.end(), "2|3|8"), 1);
  EXPECT_FALSE(s->dic_WeaKey_Att.contains("7"));
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_TRUE(Cells()[0]->redPoint->activeSelf());
  EXPECT_FLOAT_EQ(s->dic_WeaKey_Att.at("2|3|8").at("damageWL"), 40);
  EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(WeaponBagTest, ATapDuringASaveOpensTheDetailOnceTheSaveIsOver) {
  Weapon("1|2|1");
  Weapon("3|0|3");
  Build();
  bag()->CallMe("1|3");
  // While this flag is up a tap cannot open the detail at once. The first tap waits behind the
  // wait screen, and a second one during that time is dropped instead of replacing it.
  UIManager::toServing = true;
  Cell("1|2|1")->OnClick();
  Cell("3|0|3")->OnClick();
  Frames(3);
  EXPECT_TRUE(UIManager::openWait);
  EXPECT_FALSE(lobby->ui_WeaponEdit->selectWeaCom);
  // Lowering the flag is what ends the wait; the held tap then finishes within the next two
  // frames.
  UIManager::toServing = false;
  Frames(2);
  EXPECT_FALSE(UIManager::openWait);
  ASSERT_TRUE(lobby->ui_WeaponEdit->selectWeaCom);
  EXPECT_EQ(lobby->ui_WeaponEdit->selectWeaKey, "1|2|1") << "the tap that waited, not the one dropped";
  EXPECT_FALSE(lobby->co_devisServerSave.running());
}

TEST_F(WeaponBagTest, EquippingWithoutARecordedCellReturnsTheHerosWeaponToTheBag) {
  // Hero 16 carries a weapon that is not in the bag list and so has no cell there. The swap must
  // find it through this dictionary, or the weapon would be lost.
  s->dic_chKey_WeaKey[16] = "0|1|9";
  s->dic_WeaKey_Att["0|1|9"]["level"] = 1;
  Weapon("1|2|1");
  Build();
  Cell("1|2|1")->ChangeMeToTeam();
  Frames(1);
  EXPECT_EQ(s->dic_chKey_WeaKey.at(16), "1|2|1");
  EXPECT_EQ(s->list_BagHaveWeapons, (std::vector<std::string>{"0|1|9"}));
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_EQ(Cells()[0]->weaKey, "0|1|9");
  // The queue for the server holds the new place of both weapons: -1 stands for the bag, another
  // number for the hero who carries it.
  EXPECT_EQ(pf->readyDic_weaKey_chKey.at("0|1|9"), -1);
  EXPECT_EQ(pf->readyDic_weaKey_chKey.at("1|2|1"), 16);
  EXPECT_TRUE(pf->weapon_LvLocationIsChge);
}

}  // namespace

namespace {

// The bag's cells follow the places the server put back, wherever a bag cell stands.
TEST_F(WeaponBagTest, CellsFollowTheBagListAgainAndACellOnTheItemBagsPageIsNotDoubled) {
  for (const char* key : {"1|2|1", "2|4|2", "3|0|3"}) Weapon(key);
  Build();
  engine::GameObject* page = engine::GameObject::Create("gridWeapon", root->transform());
  UI_WeaponHead* shown = Cell("2|4|2");
  // Once moved, the cell is no longer a child of bagGrid, so Cells() does not see it. The resync
  // has to notice it elsewhere, otherwise it would make a second cell for 2|4|2.
  shown->transform()->SetParent(page->transform(), false);
  shown->status = UI_WeaponHead::kInAllBag;
  // Against the cells built above, 3|0|3 has left the list, 0|1|9 is new and the other two remain.
  s->list_BagHaveWeapons = {"1|2|1", "2|4|2", "0|1|9"};
  s->dic_WeaKey_Att["0|1|9"]["level"] = 1;
  bag()->ResyncCells();
  Frames(1);
  std::vector<std::string> keys;
  for (UI_WeaponHead* c : Cells()) keys.push_back(c->weaKey);
  EXPECT_EQ(keys, (std::vector<std::string>{"1|2|1", "0|1|9"})) << "3|0|3 is gone, 0|1|9 came";
  EXPECT_TRUE(shown) << "the page's cell stays, alone";
  EXPECT_EQ(shown->transform()->parent(), page->transform());
}

}  // namespace
