/*
 * Drives two confirmations of the hero screen down to the server's records: paying diamonds to
 * reset a hero's level, and paying items to activate a transfer point. Both tests start from
 * stocks written on the server and loaded by a login, then open the hero through the bag. After
 * each confirmation they wait for the server and check that the client's counts agree with it.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerEvents.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "state/SaveManager.h"
#include "ui/UI_DescriptionManager.h"
#include "ui/UI_PopComNeedItem.h"
#include "ui/UI_ResetTwoChoice.h"
#include "ui/UI_levelUpButton.h"

namespace {

// The numbers after the hero are item ids, used as keys both for the server's counts and for
// `dic_HaveItems`.
constexpr int kHero = 16, kExp = 2, kGold = 1, kDiamond = 20, kTransferItem = 60;

// The hero hub's two confirmations from scene 1: the level reset's choice of
// gold or diamonds, and the items a transfer point's activation takes.
class HubPopUpsRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  // The stocks are set on the server after the first login, so a second one is needed for the
  // client to hold them. Five transfer items are just what the tested point takes: the count ends
  // at 0.
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("hub-player");
    SetServerCount(kExp, 5000);
    SetServerCount(kTransferItem, 5);
    SetServerCount(kGold, 50000);
    Relogin();
  }
  // The hero bag opened from the lobby and the hero's head tapped: the set-up screen.
  void OpenHero() {
    Press(At("PageCanvas/btn_inChBag"));
    // The bag fills its heads over some frames, so the tap waits until this hero's head is listed.
    Pump([] { return UI_ChBag::chHeadDic.Find(kHero) != nullptr; }, 120);
    const auto* head = UI_ChBag::chHeadDic.Find(kHero);
    ASSERT_TRUE(head && *head);
    Press((*head)->gameObject());
    ASSERT_EQ(UI_TeamEdit::me->selectChKey, kHero);
  }
  // Gives 0 when the hero has no row or no level, which cannot be mistaken for the level 1 that a
  // reset leaves.
  std::int64_t ServerLevel() {
    std::int64_t level = 0;
    WithBackend([&](platform::local::LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(playerId_, kHero);
      if (s.Step()) level = platform::backend::Json::parse(s.Text(0)).value("level", 0);
    });
    return level;
  }
};

TEST_P(HubPopUpsRoadTest, TheResetButtonOffersGoldOrDiamondsAndTheDiamondsResetTheHero) {
  OpenHero();
  auto* hold = UI_Left::me->btn_levelUp->gameObject()->GetComponent<UI_levelUpButton>();
  ASSERT_NE(hold, nullptr);
  // Two clicks sent straight to the button's handler bring the hero to level 3, so the reset has
  // levels to take back.
  for (int i = 0; i < 2; ++i) {
    engine::PointerEventData tap;
    hold->OnPointerClick(tap);
  }
  ASSERT_EQ(s_->Get_ChKey_Level(kHero), 3);
  engine::GameObject* dialog = At("UI_ResetTwoChoice");
  EXPECT_FALSE(Open(dialog));
  Press(UI_Left::me->left_base->transform()->Find("btn_levelReset")->gameObject());
  ASSERT_TRUE(Open(dialog)) << "the reset button opens the two choices";
  auto* two = dialog->GetComponent<UI_ResetTwoChoice>();
  EXPECT_EQ(two->tx_needGold.text(), std::to_string(UI_TeamEdit::_resetNeedGold));
  EXPECT_EQ(two->tx_needDiamond.text(), std::to_string(UI_TeamEdit::_resetNeedDiamond));
  // Read before the choice is pressed, so the check below can compare the spending with the price
  // the dialog showed.
  const std::int64_t diamonds = ServerCount(kDiamond);
  Press(two->btn_choice2->gameObject());
  // The reset runs over several frames; `resetDoing` falls when the client is done, and only then
  // are the levels compared.
  Pump([] { return UI_TeamEdit::me && !UI_TeamEdit::me->resetDoing; }, 1200);
  WaitForServer();
  EXPECT_FALSE(Open(dialog)) << "the answer closes the choices";
  EXPECT_EQ(s_->Get_ChKey_Level(kHero), 1);
  EXPECT_EQ(ServerLevel(), 1);
  EXPECT_EQ(ServerCount(kDiamond), diamonds - UI_TeamEdit::_resetNeedDiamond);
  EXPECT_EQ(s_->dic_HaveItems[kDiamond], ServerCount(kDiamond));
  // The experience is checked for agreement between client and server, not against a fixed refund.
  EXPECT_EQ(s_->dic_HaveItems[kExp], ServerCount(kExp));
}

TEST_P(HubPopUpsRoadTest, ATransferPointsTooltipActivatesItForItsItems) {
  OpenHero();
  Press(UI_Left::me->page_tansfer->gameObject());
  UI_Tansfer* page = UI_Tansfer::me;
  ASSERT_TRUE(page && page->iAmOpen);
  engine::GameObject* point = page->atPoints[0]->gameObject();
  // The tap brings up the point's tooltip, whose button is the one that leads to the confirmation.
  Tap(point);
  ASSERT_TRUE(UI_DescriptionManager::me && UI_DescriptionManager::me->btn_go);
  Press(UI_DescriptionManager::me->btn_go->gameObject());
  engine::GameObject* need = At("UI_PopComNeedItem");
  ASSERT_TRUE(Open(need)) << "the activate button shows what it takes";
  auto* pop = need->GetComponent<UI_PopComNeedItem>();
  // The vectors are compared in order: the transfer item, 60, comes first and gold, 1, second.
  EXPECT_EQ(pop->needItemIDs, (std::vector<int>{kTransferItem, kGold}));
  Press(pop->buttonOK.gameObject());
  Pump([&] { return s_->dic_ChKey_tansfer.Find(kHero) != nullptr; }, 1200);
  WaitForServer();
  EXPECT_FALSE(Open(need));
  // Looked up again after the waits, so the pointer is not one kept from before the dictionary may
  // have changed.
  const std::string* active = s_->dic_ChKey_tansfer.Find(kHero);
  ASSERT_TRUE(active);
  // The first point in `atPoints`, index 0, is recorded under the name "At1".
  EXPECT_EQ(*active, "At1");
  EXPECT_EQ(ServerCount(kTransferItem), 0);
  EXPECT_EQ(s_->dic_HaveItems[kTransferItem], 0);
  EXPECT_EQ(s_->dic_HaveItems[kGold], ServerCount(kGold));
}

INSTANTIATE_TEST_SUITE_P(Transports, HubPopUpsRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
