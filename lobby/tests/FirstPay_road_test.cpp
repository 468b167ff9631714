/*
 * Plays the shop's first-pay offer as an unpaid player, a paid one and an internal tester.
 * Payments are written straight into the server's counters, and a new login brings them to the
 * client; the tests then press the shop's buttons and compare what the shop shows with what the
 * server keeps. `UI_Store::me` is fetched anew through `Store()`, since a login can replace the
 * shop.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/StoreRecords.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"

namespace {

constexpr int kFirstPayHero = 12;

// The shop's first-pay panel from scene 1: its entry, the way to the diamonds
// before any payment, and the claim once the player has paid.
class FirstPayRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("first-pay-player");
    EnterLobby();
    Frames(20);  // the shop builds its cards in four steps
  }
  // Raises the server's `useMoney` counter without any purchase. The running client is not told,
  // so a test logs in again before it looks at the shop.
  void Pay(int amount) {
    WithBackend([&](platform::local::LocalBackend& b) {
      platform::local::CloudContext ctx{b.db(), b, b.tables(), playerId_, kServerNow};
      platform::local::store::AddCounter(ctx, "useMoney", amount);
    });
  }
  // Reads the claim from the server's own records, so the check does not rest on what the client
  // shows.
  std::int64_t ServerFirstPay() {
    std::int64_t n = 0;
    WithBackend([&](platform::local::LocalBackend& b) {
      platform::local::CloudContext ctx{b.db(), b, b.tables(), playerId_, kServerNow};
      n = platform::local::store::Counter(ctx, "firstPay");
    });
    return n;
  }
  static UI_Store* Store() { return UI_Store::me; }
  // An empty ref counts as not shown, so a negative check also passes once the object is gone. A
  // hidden parent makes the result false as well.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  // Reads the dot's own switch, whatever its parents' state, and gives false when the entry has no
  // such child. The shop and its entry must exist, so the tests check them first.
  static bool RedPoint() {
    engine::Transform* dot = Store()->btn_goFirstPayPack->transform()->Find("redPoint");
    return dot && dot->gameObject()->activeSelf();
  }
};

TEST_P(FirstPayRoadTest, BeforeAnyPaymentTheEntryLeadsToTheDiamonds) {
  ASSERT_NE(Store(), nullptr);
  ASSERT_TRUE(Shown(Store()->btn_goFirstPayPack)) << "the lobby's first-pay entry";
  EXPECT_FALSE(RedPoint());
  Press(Store()->btn_goFirstPayPack.get());
  engine::GameObject* panel = Store()->mp_firstPay->gameObject();
  ASSERT_TRUE(Open(panel));
  EXPECT_EQ(Store()->gridFirstPayPack->childCount(), 3) << "the pack's three contents";
  EXPECT_FALSE(Shown(Store()->btn_firstPackGet));
  EXPECT_FALSE(Shown(Store()->obj_firstPackGetOver));
  ASSERT_TRUE(Shown(Store()->btn_frmFirstPayGoToBuyDiamond));
  Press(Store()->btn_frmFirstPayGoToBuyDiamond.get());
  EXPECT_FALSE(Open(panel));
  EXPECT_TRUE(UI_Store::Opening);
  EXPECT_TRUE(Open(Store()->gameObject())) << "the shop with its diamonds";
}

TEST_P(FirstPayRoadTest, APaidPlayerClaimsThePackOnceWithItsHero) {
  Pay(99);
  Relogin();
  Frames(20);
  ASSERT_TRUE(Shown(Store()->btn_goFirstPayPack));
  EXPECT_TRUE(RedPoint());
  engine::GameObject* panel = Store()->mp_firstPay->gameObject();
  EXPECT_TRUE(Open(panel)) << "the shop opens the panel of an unclaimed pack";
  EXPECT_FALSE(Shown(Store()->btn_frmFirstPayGoToBuyDiamond));
  ASSERT_TRUE(Shown(Store()->btn_firstPackGet));
  // Taken before the claim, so the later check measures the gain: a balance of 500 would have to
  // become 10500.
  const std::int64_t gold = ServerCount(1);
  Press(Store()->btn_firstPackGet->gameObject());
  // The done mark is awaited while the panel still stands, because the panel itself goes a little
  // later.
  Pump([] { return Shown(UI_Store::me->obj_firstPackGetOver) && UI_Store::me->mp_firstPay; }, 600);
  WaitForServer();
  Frames(30);  // the hero's reveal
  EXPECT_EQ(ServerFirstPay(), 1);
  EXPECT_EQ(ServerCount(1), gold + 10000);
  EXPECT_EQ(s_->dic_HaveItems[1], ServerCount(1)) << "the client's counts are the server's";
  EXPECT_TRUE(s_->dic_ChKey_Level.Find(kFirstPayHero)) << "the first-pay hero joins";
  EXPECT_TRUE(Shown(Store()->obj_firstPackGetOver));
  EXPECT_FALSE(Shown(Store()->btn_goFirstPayPack));
  Frames(150);  // the done mark stands two seconds, then the panel goes
  // Looked up by name, since the raw `panel` pointer may no longer be valid once the object is
  // destroyed.
  EXPECT_EQ(engine::GameObject::Find("mp_firstPay"), nullptr);
  // The next login has nothing to claim.
  Relogin();
  Frames(20);
  EXPECT_FALSE(Shown(Store()->btn_goFirstPayPack));
}

// An internal tester pays no real money: the shop hides the first-pay entry and the funds.
TEST_P(FirstPayRoadTest, AnInternalTesterSeesNoFirstPayEntryNorFunds) {
  // The flag is static and outlives this test, so it is set before the login that reads it and
  // cleared at the end. The checks between are EXPECTs, which do not leave the test early and skip
  // that reset.
  PlayFabManager::b_isInterneTest = true;
  Relogin();
  Frames(20);
  EXPECT_FALSE(Shown(Store()->btn_goFirstPayPack));
  EXPECT_FALSE(Shown(Store()->btn_buyJiJin));
  EXPECT_FALSE(Shown(Store()->btn_buyTalentUpJiJin));
  PlayFabManager::b_isInterneTest = false;
}

// Each test runs once per transport, and the transport's name becomes the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Transports, FirstPayRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
