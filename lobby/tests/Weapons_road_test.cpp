#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/PlayFabManager.h"
#include "heroes/UI_ChBag.h"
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
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("weapon-player");
    for (auto [key, line] : {std::pair{kFits, 18}, std::pair{kOtherType, 0}})
      PutServerWeapon(key, Json{{"weaLine", line}, {"level", 1}, {"damageWL", 50}, {"location", "bag"}, {"lock", "0"}});
    Relogin();
  }
  void PutServerWeapon(const std::string& key, const Json& data) {
    WithBackend([&](platform::local::LocalBackend& b) {
      b.db().Prepare("INSERT INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)").BindAll(playerId_, key, data.dump()).Run();
    });
  }
  void DropServerWeapon(const std::string& key) {
    WithBackend([&](platform::local::LocalBackend& b) {
      b.db().Prepare("DELETE FROM weapons WHERE player_id = ?1 AND wea_key = ?2").BindAll(playerId_, key).Run();
    });
  }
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
    Press(At("PageCanvas/btn_inChBag"));
    Pump([] { return UI_ChBag::chHeadDic.Find(kHero) != nullptr; }, 120);
    const auto* head = UI_ChBag::chHeadDic.Find(kHero);
    ASSERT_TRUE(head && *head);
    Press((*head)->gameObject());
    ASSERT_TRUE(UI_Left::me && UI_Left::me->weaponCell);
    UI_WeaponHead* cell = UI_Left::me->weaponCell.get();
    ASSERT_TRUE(cell->gameObject()->activeInHierarchy()) << "the base page shows the hero's weapon";
    EXPECT_EQ(cell->weaKey, "wea_16");
    EXPECT_EQ(cell->status, UI_WeaponHead::kInTeam);
    Press(cell->gameObject());
  }
  UI_WeaponHead* BagCell(const std::string& key) {
    for (auto* cell : UI_WeaponBag::me->bagGrid->gameObject()->GetComponentsInChildren<UI_WeaponHead>(true))
      if (cell->weaKey == key && !cell->gameObject()->destroyQueued()) return cell;
    return nullptr;
  }
  // The detail's change button, the bag listing what fits first, a fitting weapon's detail.
  void ChooseFittingWeapon() {
    UI_WeaponEdit* detail = UI_WeaponEdit::me;
    ASSERT_TRUE(Open(detail->gameObject()));
    Press(detail->btn_change->gameObject());
    ASSERT_TRUE(Open(UI_WeaponBag::me->gameObject())) << "the change button opens the bag";
    UI_WeaponHead* fits = BagCell(kFits);
    UI_WeaponHead* other = BagCell(kOtherType);
    ASSERT_TRUE(fits && other);
    EXPECT_FALSE(fits->b_lockMe);
    EXPECT_TRUE(other->b_lockMe) << "a type the hero cannot carry is greyed";
    EXPECT_LT(fits->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
    Press(fits->gameObject());
    ASSERT_EQ(detail->selectWeaKey, kFits);
    ASSERT_TRUE(detail->btn_changeGo->gameObject()->activeInHierarchy());
  }
  bool InBag(const std::string& key) const {
    const auto& bag = s_->list_BagHaveWeapons;
    return std::find(bag.begin(), bag.end(), key) != bag.end();
  }
};

TEST_P(HubWeaponRoadTest, TheHeroesWeaponCellLeadsToTheBagAndTheServerKeepsTheChange) {
  OpenHeroWeapon();
  ChooseFittingWeapon();
  Press(UI_WeaponEdit::me->btn_changeGo->gameObject());
  Pump([] { return !PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Weapon); }, 600);
  WaitForServer();
  EXPECT_EQ(ServerHeroWeapon(), kFits);
  ASSERT_TRUE(s_->dic_chKey_WeaKey.Find(kHero));
  EXPECT_EQ(*s_->dic_chKey_WeaKey.Find(kHero), kFits);
  EXPECT_TRUE(InBag("wea_16"));
  EXPECT_FALSE(InBag(kFits));
  EXPECT_TRUE(BagCell("wea_16")) << "the old weapon is back in the bag";
  EXPECT_FALSE(BagCell(kFits));
  EXPECT_EQ(UI_Left::me->weaponCell->weaKey, kFits) << "the hub shows the new weapon";
}

// The new weapon's place is refused and the old one's taken: the client ends as
// the server keeps the two, with the bag's cells and the hub's cell following.
TEST_P(HubWeaponRoadTest, APlaceTheServerRefusesIsTakenBack) {
  OpenHeroWeapon();
  ChooseFittingWeapon();
  // The weapon is no longer the player's on the server: its place is refused.
  DropServerWeapon(kFits);
  Press(UI_WeaponEdit::me->btn_changeGo->gameObject());
  Pump([&] {
    return !PlayFabManager::Flushing(PlayFabManager::ChangeQueue::Weapon) && manager_->refusalRereads() == 0;
  }, 1200);
  WaitForServer();
  EXPECT_EQ(ServerHeroWeapon(), "none");
  EXPECT_FALSE(s_->dic_chKey_WeaKey.Find(kHero)) << "the hero holds what the server says: nothing";
  EXPECT_FALSE(InBag(kFits));
  EXPECT_FALSE(BagCell(kFits));
  EXPECT_TRUE(InBag("wea_16"));
  EXPECT_TRUE(BagCell("wea_16"));
  EXPECT_FALSE(UI_Left::me->weaponCell->gameObject()->activeSelf()) << "the hub shows no weapon";
}

INSTANTIATE_TEST_SUITE_P(Transports, HubWeaponRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
