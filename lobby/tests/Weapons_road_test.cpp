/*
 * Plays the weapon and equipment screens by pressing their buttons from the lobby, then compares
 * the client's save, the cells on screen and the rows in the local backend's database. Tests write
 * their starting rows straight into that database and log in again, so that the client loads them.
 * Changes made on screen travel to the server through queues, so a test first pumps frames until
 * the queue or the running action is done, then waits for the server, and only then reads rows.
 * The second fixture reuses the helpers of the first but not its starting weapons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/PlayFabManager.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "heroes/UI_Item.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "heroes/UI_WeaponEntryChangeChild.h"
#include "store/UI_Store.h"
#include "store/UI_StoreHead.h"
#include "ui/LG.h"
#include "ui/UI_Description.h"
#include "ui/UI_DescriptionManager.h"
#include "ui/UI_PopCom.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "state/SaveManager.h"

namespace {

using Json = platform::backend::Json;

constexpr int kHero = 16;
// Hero 16's row names weapon row 18, of type 2; row 0 is of type 0.
constexpr const char* kFits = "18|2|77";
constexpr const char* kOtherType = "0|1|78";

// The weapons of the hero hub from scene 1: the hero's weapon cell, its detail,
// the bag of the weapons it may carry and the change the server decides.
class HubWeaponRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  // The first login comes before the inserts, which bind playerId_; the second one makes the
  // client read the rows written behind its back.
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("weapon-player");
    // The weaLine stored in each row repeats the first part of its key: 18 for "18|2|77", 0 for
    // "0|1|78".
    for (auto [key, line] : {std::pair{kFits, 18}, std::pair{kOtherType, 0}})
      PutServerWeapon(key, Json{{"weaLine", line}, {"level", 1}, {"damageWL", 50}, {"location", "bag"}, {"lock", "0"}});
    Relogin();
  }
  // Touches the database only. The client's lists and cells stay as they are, so a test that wants
  // the weapon on screen has to log in again.
  void PutServerWeapon(const std::string& key, const Json& data) {
    WithBackend([&](platform::local::LocalBackend& b) {
      b.db().Prepare("INSERT INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)").BindAll(playerId_, key, data.dump()).Run();
    });
  }
  // Leaves the client believing it still owns the weapon, which is how a refusal by the server is
  // brought about.
  void DropServerWeapon(const std::string& key) {
    WithBackend([&](platform::local::LocalBackend& b) {
      b.db().Prepare("DELETE FROM weapons WHERE player_id = ?1 AND wea_key = ?2").BindAll(playerId_, key).Run();
    });
  }
  // Gives "none" both when the hero has no row and when the row names no weapon, so the two cannot
  // be told apart by the result.
  std::string ServerHeroWeapon() {
    std::string key = "none";
    WithBackend([&](platform::local::LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(playerId_, kHero);
      if (s.Step()) key = Json::parse(s.Text(0)).value("weaponKey", "none");
    });
    return key;
  }
  // The hero bag's door, the hero's head, then the weapon cell of its base page.
  void OpenHeroWeapon() {
    // This helper returns void because the ASSERT macros need it: a failing one returns from the
    // function it stands in.
    Press(At("PageCanvas/btn_inChBag"));
    Pump([] { return UI_ChBag::chHeadDic.Find(kHero) != nullptr; }, 120);
    const auto* head = UI_ChBag::chHeadDic.Find(kHero);
    // Find gives a pointer to the stored reference, so both are tested: the entry must exist and
    // the reference in it must not be empty.
    ASSERT_TRUE(head && *head);
    Press((*head)->gameObject());
    ASSERT_TRUE(UI_Left::me && UI_Left::me->weaponCell);
    UI_WeaponHead* cell = UI_Left::me->weaponCell.get();
    ASSERT_TRUE(cell->gameObject()->activeInHierarchy()) << "the base page shows the hero's weapon";
    EXPECT_EQ(cell->weaKey, "wea_16");
    EXPECT_EQ(cell->status, UI_WeaponHead::kInTeam);
    Press(cell->gameObject());
  }
  // Cells queued for destruction are skipped, since they can still hang in the grid with their old
  // key and would make a weapon that has left look present. The result is null when no live cell
  // has the key, and the tests use that as proof of absence.
  UI_WeaponHead* BagCell(const std::string& key) {
    for (auto* cell : UI_WeaponBag::me->bagGrid->gameObject()->GetComponentsInChildren<UI_WeaponHead>(true))
      if (cell->weaKey == key && !cell->gameObject()->destroyQueued()) return cell;
    return nullptr;
  }
  // The detail's change button, the bag listing what fits first, a fitting weapon's detail.
  void ChooseFittingWeapon() {
    // Expects the detail to be open already, as OpenHeroWeapon leaves it. It stops with the
    // confirm button in view and nothing confirmed, so a test can still alter the server's data
    // before the swap is sent.
    UI_WeaponEdit* detail = UI_WeaponEdit::me;
    ASSERT_TRUE(Open(detail->gameObject()));
    Press(detail->btn_change->gameObject());
    ASSERT_TRUE(Open(UI_WeaponBag::me->gameObject())) << "the change button opens the bag";
    UI_WeaponHead* fits = BagCell(kFits);
    UI_WeaponHead* other = BagCell(kOtherType);
    ASSERT_TRUE(fits && other);
    EXPECT_FALSE(fits->b_lockMe);
    EXPECT_TRUE(other->b_lockMe) << "a type the hero cannot carry is greyed";
    // A lower sibling index means an earlier place in the grid.
    EXPECT_LT(fits->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
    Press(fits->gameObject());
    // The detail page is the same object as before; the press on a bag cell only points it at
    // another weapon.
    ASSERT_EQ(detail->selectWeaKey, kFits);
    ASSERT_TRUE(detail->btn_changeGo->gameObject()->activeInHierarchy());
  }
  // Asks the client's saved list, not the cells. BagCell covers those, and the tests check both
  // because the two could drift apart.
  bool InBag(const std::string& key) const {
    const auto& bag = s_->list_BagHaveWeapons;
    return std::find(bag.begin(), bag.end(), key) != bag.end();
  }
};

TEST_P(HubWeaponRoadTest, TheHeroesWeaponCellLeadsToTheBagAndTheServerKeepsTheChange) {
  OpenHeroWeapon();
  ChooseFittingWeapon();
  Press(UI_WeaponEdit::me->btn_changeGo->gameObject());
  // The client's queue has to empty before the wait for the server makes sense. A row read too
  // early could still name wea_16.
  Pump([] { return !PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Weapon); }, 600);
  WaitForServer();
  EXPECT_EQ(ServerHeroWeapon(), kFits);
  // Find returns null for a hero without a weapon, so this has to hold before the next line
  // dereferences it.
  ASSERT_TRUE(s_->dic_chKey_WeaKey.Find(kHero));
  EXPECT_EQ(*s_->dic_chKey_WeaKey.Find(kHero), kFits);
  EXPECT_TRUE(InBag("wea_16"));
  EXPECT_FALSE(InBag(kFits));
  EXPECT_TRUE(BagCell("wea_16")) << "the old weapon is back in the bag";
  EXPECT_FALSE(BagCell(kFits));
  EXPECT_EQ(UI_Left::me->weaponCell->weaKey, kFits) << "the hub shows the new weapon";
}

// The new weapon's place is refused: the old one's move to the bag falls with
// it, so the hero keeps its weapon on the server and the client follows, with
// the bag's cells and the hub's cell.
TEST_P(HubWeaponRoadTest, ASwapWhoseNewWeaponIsRefusedLeavesTheOldOneOnTheHero) {
  OpenHeroWeapon();
  ChooseFittingWeapon();
  // The weapon is no longer the player's on the server: its place is refused.
  DropServerWeapon(kFits);
  // There is no new login after the delete, so the client still lists 18|2|77 as its own and goes
  // ahead with the swap.
  Press(UI_WeaponEdit::me->btn_changeGo->gameObject());
  // An empty queue is not enough here: after a refusal the client reads its data again, and until
  // that count is back to 0 it may still show the swap as done. The limit is twice that of the
  // accepted swap.
  Pump([&] {
    return !PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Weapon) && manager_->refusalRereads() == 0;
  }, 1200);
  WaitForServer();
  EXPECT_EQ(ServerHeroWeapon(), "wea_16");
  ASSERT_TRUE(s_->dic_chKey_WeaKey.Find(kHero)) << "the hero holds what the server says";
  EXPECT_EQ(*s_->dic_chKey_WeaKey.Find(kHero), "wea_16");
  // 18|2|77 must be gone from list and grid alike, since the server has no row for it. wea_16 must
  // be missing from both for another reason: it is on the hero, and a weapon is not in the bag at
  // the same time.
  EXPECT_FALSE(InBag(kFits));
  EXPECT_FALSE(BagCell(kFits));
  EXPECT_FALSE(InBag("wea_16"));
  EXPECT_FALSE(BagCell("wea_16")) << "the old weapon's cell left the bag again";
  ASSERT_TRUE(UI_Left::me->weaponCell->gameObject()->activeSelf()) << "the hub shows the weapon";
  EXPECT_EQ(UI_Left::me->weaponCell->weaKey, "wea_16");
}

// Runs each test of the suite once per transport. The function at the end turns the parameter into
// the last part of the test's name, such as "/http".
INSTANTIATE_TEST_SUITE_P(Transports, HubWeaponRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

// The equipment screens a player reaches from the item bag's door: the weapon
// page's re-roll with its candidates, the item cells and their tooltips, the
// synthesis tab, the Season pop-up's way to synthesis, and the full weapon bag.
class EquipmentRoadTest : public HubWeaponRoadTest {
 protected:
  // Calls the lobby fixture's SetUp and passes over HubWeaponRoadTest's, so the two weapons added
  // there are absent and bag counts depend on what a test inserts. There is no second login here:
  // each test adds its rows and then calls Relogin itself.
  void SetUp() override { lobby_testing::LobbyRoadTest::SetUp(); LoadTables(); LogIn("equipment-player"); }
  void PutServerDevice(const std::string& key, const Json& data) {
    WithBackend([&](platform::local::LocalBackend& b) {
      b.db().Prepare("INSERT INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)").BindAll(playerId_, key, data.dump()).Run();
    });
  }
  UI_Bag* ItemBag() { return At("UI_Bag")->GetComponent<UI_Bag>(); }
  // Skips empty references and rows switched off, and keeps the order of the rest, so index 0 is
  // the topmost row of the list that is shown.
  static std::vector<std::string> ShownTexts(const std::vector<engine::Ref<engine::TextBase>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows)
      if (row && row->gameObject()->activeSelf()) out.push_back(row->text());
    return out;
  }
};

TEST_P(EquipmentRoadTest, TheWeaponPagesReRollShowsWhatTheChosenEntryCouldBecome) {
  // A quality-4 weapon of row 18 with four entries; its fourth draws on the high pool.
  PutServerWeapon("18|4|91", Json{{"weaLine", 18}, {"level", 30}, {"damageWL", 50}, {"critP+", 0.05}, {"hp+", 120},
                                  {"penetWLP+", 0.05}, {"skill+", 2}, {"location", "bag"}, {"lock", "0"}});
  Relogin();
  Press(At("PageCanvas/btn_bag"));
  Press(At("UI_Bag/btn_pageWeapon"));
  UI_WeaponHead* cell = nullptr;
  for (engine::Transform* t : ItemBag()->gridWeapon->children())
    if (auto* c = t->gameObject()->GetComponent<UI_WeaponHead>(); c && c->weaKey == "18|4|91") cell = c;
  ASSERT_TRUE(cell) << "the weapon page shows the bag's weapons";
  EXPECT_EQ(cell->status, UI_WeaponHead::kInAllBag);
  Press(cell->gameObject());
  UI_WeaponEdit* detail = UI_WeaponEdit::me;
  ASSERT_EQ(detail->selectWeaKey, "18|4|91");
  Press(detail->btn_entryChange->gameObject());
  auto* panel = At("UI_WeaponEntryChange")->GetComponent<UI_WeaponEntryChange>();
  ASSERT_TRUE(Open(panel->gameObject())) << "the entry button opens the re-roll";
  // Counted from 0, index 3 is the last of the weapon's four entries: critP+, hp+, penetWLP+,
  // skill+.
  UI_WeaponEntryChangeChild* fourth = panel->entryCagChilds[3].get();
  ASSERT_EQ(fourth->myAttNameKey, "skill+");
  Press(fourth->btn_showCanGet->gameObject());
  EXPECT_EQ(panel->selectAttName, "skill+");
  ASSERT_TRUE(Open(panel->canGetShowPannel.get()));
  // The high pool less critP and penetWLP (each held once, at most once), then the
  // skills 1 to 5 less the one the weapon carries.
  const auto shown = ShownTexts(panel->tx_canGetAtts);
  // Four of the nine are the skills 1, 3, 4 and 5, which leaves five rows from the pool.
  ASSERT_EQ(shown.size(), 9u);
  for (int skill : {1, 3, 4, 5})
    EXPECT_NE(std::find(shown.begin(), shown.end(), LG::St((*s_->dataSkillTriggerWeaponM)[skill].description)), shown.end())
        << "skill " << skill;
  // The weapon was stored with skill+ 2, so skill 2 is the one that must not be offered.
  EXPECT_EQ(std::find(shown.begin(), shown.end(), LG::St((*s_->dataSkillTriggerWeaponM)[2].description)), shown.end());
  for (const std::string& text : shown) {
    EXPECT_EQ(text.find(UI_WeaponEdit::ReturnAttCNName("critP")), std::string::npos) << text;
    EXPECT_EQ(text.find(UI_WeaponEdit::ReturnAttCNName("penetWLP")), std::string::npos) << text;
  }
  // The row is compared whole, colour tags included, so a change in the format fails here as well
  // as a change in the range of 15 to 40.
  EXPECT_EQ(shown[0], "+ <#578fc7>15<#CBBC9A> - <#578fc7>40<#CBBC9A> " + UI_WeaponEdit::ReturnAttCNName("damageWL"));
  Press(At("UI_Bag/btn_close"));
  // The end of a Pump is not a check in itself, as it also stops at its limit; the condition is
  // therefore tested again below.
  Pump([&] { return ItemBag()->gridWeapon->childCount() == 0; }, 120);
  EXPECT_EQ(ItemBag()->gridWeapon->childCount(), 0) << "closing gives the cells back to the weapon bag";
}

TEST_P(EquipmentRoadTest, ItemCellsOpenTheirTooltipAndABoxsPressClearsItsRedPoint) {
  SetServerCount(10, 14);
  SetServerCount(55, 1);
  Relogin();
  Press(At("PageCanvas/btn_bag"));
  UI_Bag* bag = ItemBag();
  // The cells are looked up by the same numbers the counts were set for: 14 of item 10 and 1 of
  // item 55.
  const auto* plain = bag->itemCells.Find(10);
  const auto* box = bag->itemCells.Find(55);
  ASSERT_TRUE(plain && *plain && box && *box);
  EXPECT_EQ((*plain)->tx_count->text(), "14");
  EXPECT_EQ((*plain)->transform()->parent(), bag->gridGemChild.get());
  // Checked before any press, so that the point's absence later can be put down to the press on
  // the box.
  ASSERT_TRUE((*box)->redPoint->activeSelf());
  Press((*plain)->gameObject());
  ASSERT_TRUE(UI_DescriptionManager::me);
  EXPECT_EQ(UI_DescriptionManager::me->type, "item");
  EXPECT_EQ(UI_DescriptionManager::me->_line, 10);
  EXPECT_EQ(UI_DescriptionManager::me->des, LG::St((*s_->dataItemM)[10].des));
  Press((*box)->gameObject());
  EXPECT_FALSE((*box)->redPoint->activeSelf()) << "the press clears the box's red point";
  EXPECT_EQ((*box)->GetComponent<UI_Description>()->type, "box");
}

TEST_P(EquipmentRoadTest, SynthesisOpensFromTheItemBagAndFromTheSeasonPopUpWhichItReturnsTo) {
  // Makes five free devices with the keys "0|2|60" to "4|2|64", each with a devLine equal to the
  // first part of its key.
  for (int i = 0; i < 5; ++i)
    PutServerDevice(std::to_string(i) + "|2|6" + std::to_string(i),
                    Json{{"devLine", i}, {"_float1", 0.05}, {"_float2", 0.04}, {"level", 1}, {"location", "bag"}});
  Relogin();
  auto* syn = UI_DeviceSynthetic::me;
  ASSERT_TRUE(syn);
  Press(At("PageCanvas/btn_bag"));
  Press(At("UI_Bag/btn_pageDevice"));
  ASSERT_EQ(ItemBag()->gridDevice->childCount(), 5);
  Press(At("UI_Bag/btn_pageWeapon"));
  EXPECT_EQ(ItemBag()->gridDevice->childCount(), 0) << "one page at a time";
  // Back to the device page first, so that synthesis is entered from there and takes over the five
  // cells it holds.
  Press(At("UI_Bag/btn_pageDevice"));
  Press(At("UI_Bag/btn_synPage"));
  ASSERT_TRUE(Open(syn->gameObject())) << "the item bag's synthesis tab";
  EXPECT_EQ(syn->synBagGrid->childCount(), 5) << "the device page gives its cells to synthesis";
  // The flag tells the two ways in apart: false from the item bag, true from the Season pop-up.
  // Closing after the second way must bring the pop-up back and set the flag to false again.
  EXPECT_FALSE(syn->b_frmSeasonMode);
  Press(At("UI_DeviceSynthetic/btn_close"));
  EXPECT_FALSE(Open(syn->gameObject()));
  EXPECT_EQ(syn->synBagGrid->childCount(), 0) << "leaving gives the devices back";
  Press(At("UI_Bag/btn_close"));

  // The pointer is kept for the whole second half, because the very same panel is opened, closed
  // by the synthesis button and shown again at the end.
  engine::GameObject* season = LobbyManager::me->lv_seasonPannel.get();
  Press(At("lv_goModePannle/btn_goSeason"));
  ASSERT_TRUE(Open(season));
  Press(season->transform()->Find("btn_seasonSynthetic")->gameObject());
  EXPECT_FALSE(Open(season));
  ASSERT_TRUE(Open(syn->gameObject())) << "the Season pop-up's synthesis button";
  EXPECT_TRUE(syn->b_frmSeasonMode);
  EXPECT_EQ(syn->synBagGrid->childCount(), 5);
  Press(At("UI_DeviceSynthetic/btn_close"));
  EXPECT_FALSE(Open(syn->gameObject()));
  EXPECT_FALSE(syn->b_frmSeasonMode);
  EXPECT_TRUE(Open(season)) << "back on the Season pop-up";
}

// The item bag's device page: the free devices, each tap opening the detail whose
// level-up, reset and break the server decides.
TEST_P(EquipmentRoadTest, TheDevicePageOpensAFreeDevicesDetailWhoseChangesTheServerDecides) {
  constexpr const char* kGrows = "4|2|81";
  constexpr const char* kLocked = "2|2|83";
  PutServerDevice(kGrows, Json{{"devLine", 4}, {"_float1", 0.08}, {"_float2", 0.04}, {"_oneFloat1Att", 0.002},
                               {"level", 2}, {"location", "bag"}});
  PutServerDevice(kLocked, Json{{"devLine", 2}, {"_float1", 20}, {"_float2", 150}, {"level", 2}, {"location", "bag"},
                                {"lock", "1"}});
  SetServerCount(UI_DeviceEdit::kLevelItem, 200);
  Relogin();
  // Sees only what hangs on the device page at the moment. It has to be asked before closeBag,
  // which sends the cells back and would make each device look gone.
  const auto cellOf = [this](const std::string& key) -> UI_DeviceHead* {
    for (engine::Transform* t : ItemBag()->gridDevice->children())
      if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>(); c && c->devKey == key && !t->gameObject()->destroyQueued())
        return c;
    return nullptr;
  };
  // Gives 0 for a device the client does not know or one without a level.
  const auto level = [this](const std::string& key) {
    const auto* att = s_->dic_DevKey_Att.Find(key);
    return att && att->Find("level") ? static_cast<int>(*att->Find("level")) : 0;
  };
  // Dereferences without a test, so the item must already be in the save; the count of 200 set
  // before the login sees to that.
  const auto held = [this] { return *s_->dic_HaveItems.Find(UI_DeviceEdit::kLevelItem); };
  // The answer is 0 when there is no row. The devices stored here start at level 1 or 2, so 0 can
  // stand for a deleted one.
  const auto serverLevel = [this](const std::string& key) {
    int n = 0;
    WithBackend([&](platform::local::LocalBackend& b) {
      auto q = b.db().Prepare("SELECT data FROM devices WHERE player_id = ?1 AND dev_key = ?2");
      q.BindAll(playerId_, key);
      if (q.Step()) n = Json::parse(q.Text(0)).value("level", 0);
    });
    return n;
  };
  // Starts from the lobby with the bag closed, so every stage below ends with closeBag before the
  // next one opens a device.
  const auto openDetail = [&](const std::string& key) {
    Press(At("PageCanvas/btn_bag"));
    Press(At("UI_Bag/btn_pageDevice"));
    UI_DeviceHead* cell = cellOf(key);
    ASSERT_TRUE(cell) << key << " on the device page";
    EXPECT_EQ(cell->status, UI_DeviceHead::kInAllBag);
    Press(cell->gameObject());
    ASSERT_TRUE(Open(UI_DeviceEdit::me->gameObject()));
    ASSERT_EQ(UI_DeviceEdit::me->selectDevKey, key);
  };
  // The detail is closed only if it is still open. Closing the bag is what sends pending
  // level-ups, so the wait for the queue and the server must come after it.
  const auto closeBag = [&] {
    if (Open(UI_DeviceEdit::me->gameObject())) Press(At("UI_DeviceEdit/btn_close"));
    Press(At("UI_Bag/btn_close"));
    Pump([] { return !PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Device); }, 600);
    WaitForServer();
  };
  // Answers the pop-up, then waits for b_doing to fall, which covers actions that send nothing as
  // well as those the server answers.
  const auto confirm = [&] {
    ASSERT_TRUE(UI_PopCom::me && UI_PopCom::me->b_isOpen) << "the change is asked first";
    UI_PopCom::me->ClickOK();
    Pump([] { return !UI_DeviceEdit::me->b_doing; }, 600);
    WaitForServer();
  };

  // The stages build on each other through the item count: 200 at the start, 75 after the
  // level-up, 75 + 58 + 125 = 258 after the reset, and 40 more after the break that succeeds.
  openDetail(kGrows);
  UI_DeviceEdit* edit = UI_DeviceEdit::me;
  for (auto [name, shown] : {std::pair{"btn_levelup", true}, std::pair{"btn_break", true}, std::pair{"btn_reset", true},
                             std::pair{"btn_down", false}, std::pair{"btn_change", false}})
    EXPECT_EQ(edit->transform()->Find(name)->gameObject()->activeSelf(), shown) << name << " of a bag device";
  // Cost of the next level against the amount held: 125 for the step from 2 to 3, out of 200.
  EXPECT_EQ(edit->tx_need->text(), "125/200");
  // The first press pays 125 and leaves 75; the second would need 192, so level and count stay as
  // they are.
  Press(edit->btn_levelup.get());
  Press(edit->btn_levelup.get());
  EXPECT_EQ(level(kGrows), 3) << "the second level's 192 are not held";
  EXPECT_EQ(held(), 75);
  closeBag();
  EXPECT_EQ(serverLevel(kGrows), 3) << "the bag's close uploads the level";
  EXPECT_EQ(ServerCount(UI_DeviceEdit::kLevelItem), 75);
  ASSERT_EQ(ItemBag()->gridDevice->childCount(), 0) << "the cells went back to the device bag";

  openDetail(kGrows);
  // Unlike a level-up, a reset does not wait for the bag to close: the server's row is read at
  // level 1 while the bag is still open.
  Press(edit->btn_reset.get());
  confirm();
  EXPECT_EQ(level(kGrows), 1);
  EXPECT_EQ(serverLevel(kGrows), 1);
  // Going from 3 to 1 returns two steps: the 125 paid above and 58 for the step from 1 to 2, which
  // the device already had behind it when it was stored.
  EXPECT_EQ(held(), 75 + 58 + 125) << "the levels' cost comes back";
  EXPECT_EQ(ServerCount(UI_DeviceEdit::kLevelItem), held());
  closeBag();

  openDetail(kLocked);
  // Kept for comparison, since earlier stages may already have made calls of this name.
  const std::size_t breaks = CallsOf("DeviceBreakOrReset").size();
  // The question is still asked for a locked device, as confirm requires the pop-up; the lock
  // takes effect only after the OK.
  Press(edit->btn_break.get());
  confirm();
  EXPECT_EQ(CallsOf("DeviceBreakOrReset").size(), breaks) << "a locked device is not sent";
  EXPECT_TRUE(s_->dic_DevKey_Att.contains(kLocked));
  closeBag();

  // A device the server no longer holds: its refusal changes nothing here.
  WithBackend([&](platform::local::LocalBackend& b) {
    b.db().Prepare("DELETE FROM devices WHERE player_id = ?1 AND dev_key = ?2").BindAll(playerId_, std::string(kGrows)).Run();
  });
  const int before = held();
  openDetail(kGrows);
  Press(edit->btn_break.get());
  confirm();
  EXPECT_TRUE(s_->dic_DevKey_Att.contains(kGrows));
  EXPECT_TRUE(cellOf(kGrows)) << "a refused break keeps the cell";
  EXPECT_EQ(held(), before);
  closeBag();
  // The row returns at level 1, the level the client has kept since the reset. No login is needed,
  // because the refused break left the client's entry and cell in place.
  PutServerDevice(kGrows, Json{{"devLine", 4}, {"_float1", 0.08}, {"level", 1}, {"location", "bag"}});

  openDetail(kGrows);
  Press(edit->btn_break.get());
  confirm();
  EXPECT_FALSE(s_->dic_DevKey_Att.contains(kGrows));
  EXPECT_FALSE(cellOf(kGrows)) << "a broken device leaves the page";
  EXPECT_EQ(held(), before + 40) << "a quality-2 break gives 40";
  EXPECT_EQ(ServerCount(UI_DeviceEdit::kLevelItem), held());
  // Level 0 means that the row itself is gone.
  EXPECT_EQ(serverLevel(kGrows), 0);
  closeBag();
}

TEST_P(EquipmentRoadTest, AWeaponLineIsNotBoughtIntoAFullWeaponBag) {
  // The keys run from "0|0|500" to "0|0|550", which keeps all 51 distinct.
  for (int i = 0; i < 51; ++i)
    PutServerWeapon("0|0|" + std::to_string(500 + i), Json{{"weaLine", 0}, {"level", 1}, {"location", "bag"}, {"lock", "0"}});
  SetServerCount(4, 5000);
  Relogin();
  ASSERT_EQ(s_->list_BagHaveWeapons.size(), 51u);
  Press(At("PageCanvas/btn_store"));
  UI_StoreHead* weaponCard = nullptr;
  // The search is repeated at each turn of the pump because the cards may not be there yet. A card
  // counts only if its row exists, is of the weapon type and has a buy button in view.
  Pump([&] {
    for (auto* card : UI_Store::me->gameObject()->GetComponentsInChildren<UI_StoreHead>(true)) {
      const auto row = UI_Store::GetStoreData(card->typeName, card->_storItLine);
      if (row && row->type == StoreItemType::weapon && card->btn_buy && card->btn_buy->gameObject()->activeInHierarchy())
        weaponCard = card;
    }
    return weaponCard != nullptr;
  }, 600);
  ASSERT_TRUE(weaponCard) << "the shop shows a weapon line";
  const auto calls = calls_->calls.size();
  // Emptied so that the text found afterwards must come from this press.
  UI_Store::me->lastPrompt.clear();
  Press(weaponCard->btn_buy->gameObject());
  // A fixed number of frames, because the point is that no purchase is sent and there is no event
  // to wait for.
  Frames(120);
  EXPECT_EQ(UI_Store::me->lastPrompt, "L_tip_bagfull");
  // Only calls made since the press are looked at, and others may be among them; just the buy
  // function of this card is ruled out.
  for (std::size_t i = calls; i < calls_->calls.size(); ++i)
    EXPECT_NE(calls_->calls[i].second.value("FunctionName", ""), UI_Store::BuyFunction(weaponCard->typeName))
        << weaponCard->typeName << " " << weaponCard->_storItLine;
  EXPECT_EQ(s_->list_BagHaveWeapons.size(), 51u);
}

// A derived fixture is a suite of its own and needs its own parameters. Deriving from
// HubWeaponRoadTest brings in its helpers, not its tests.
INSTANTIATE_TEST_SUITE_P(Transports, EquipmentRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
