/*
 * Runs the shop against a scripted backend: a test prepares save data and answers, presses a card
 * or calls the shop, steps frames, then checks the requests sent and what changed in the save. A
 * card's buy goes out only after a wait of a second or more, so many tests step 70 frames before
 * they check. The fixture's shop has hand-made cards; tests on building the catalogue make a
 * second shop that fills its own grids. Item 20 is the diamond balance, 1000 at the start. Several
 * settings are static or belong to singletons, so they reach beyond the objects of one test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/StoreRules.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "growth/UI_TalentBox.h"
#include "heroes/UI_ChBag.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/FaultInjector.h"
#include "platform/payment/PaymentService.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_PopBuy.h"
#include "store/UI_Store.h"
#include "store/UI_StoreExchangeRate.h"
#include "store/UI_TimeBox.h"
#include "store/UI_TimeTextShow.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopCom.h"
#include "state/ItemManager.h"
#include "engine/ui/RectTransform.h"

namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using platform::payment::PaymentService;
using Json = platform::backend::Json;

// Six diamond lines of 60 diamonds (line 5: 5 left of 5), three talent-chip
// lines, a first-pay pack; the shop open over a scripted backend.
class StoreTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = std::make_unique<ScriptedTransport>();
    // The client takes the transport over, so the raw pointer is kept first; it is good until
    // TearDown replaces the transport.
    net_ = t.get();
    BackendClient::Get().SetTransport(std::move(t));
    pf_ = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s_ = SaveManager::EnsureHolder();
    s_->dataStoreDiamondM = Table(6, StoreItemType::item);
    s_->dataStoreTalentChipM = Table(3, StoreItemType::talent);
    s_->dataStoreM = Table(4, StoreItemType::item);
    (*s_->dataStoreM->Table->Rows)[2].type = StoreItemType::weapon;
    s_->dic_DiaLimitStoreLine_Remain.emplace();
    (*s_->dic_DiaLimitStoreLine_Remain)[5] = 5;
    // A pack of price 0 with one to buy; tests that need priced or linked packs replace the whole
    // array.
    s_->ArrDataStoreGiftPack = Json::array({Json{{"_needItem", 20}, {"_needCount", 0}, {"giftPackType", 6}, {"_buyLimit", 1}}});
    s_->dic_HaveItems[20] = 1000;
    store_ = engine::GameObject::Create("UI_Store")->AddComponent<UI_Store>();
    store_->gridDiamond = engine::GameObject::Create("gridDiamond")->transform();
    store_->gridTchip = engine::GameObject::Create("gridTchip")->transform();
    store_->gridOther = engine::GameObject::Create("gridOther")->transform();
    for (int i = 0; i < 6; ++i) {
      auto* card = engine::GameObject::Create("card", store_->gridDiamond.get())->AddComponent<UI_StoreHead>();
      card->_storItLine = i;
      card->typeName = "diamond";
      card->_remain = i == 5 ? 5 : 0;
      store_->oterHeadList.emplace_back(card);
    }
    // The shop is opened once its cards and tables are in place; tests on a closed shop call
    // CloseMeSet themselves.
    store_->CallMeSet();
    Frames(1);
  }
  void TearDown() override {
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // Builds n rows in the shape the save holds. Row 5 is the odd one: it is limited to 5 and its
  // _line is 47, so a request that carried _line instead of the row's index would show. Tables of
  // five rows or fewer have no limited line. Talent rows cost 2 of item 36, the others 60 of item
  // 20.
  static std::shared_ptr<StoreItemDataClassObject> Table(int n, StoreItemType type) {
    auto rows = std::make_shared<std::vector<StoreItemDataClass>>(n);
    for (int i = 0; i < n; ++i) {
      auto& r = (*rows)[static_cast<std::size_t>(i)];
      r.type = type;
      r._line = i == 5 ? 47 : i;
      r._count = 1;
      r._needItem = type == StoreItemType::talent ? 36 : 20;
      r._needCount = type == StoreItemType::talent ? 2 : 60;
      r._buyLimit = i == 5 ? 5 : 0;
    }
    auto table = std::make_shared<StoreItemDataClassTable>();
    table->Rows = rows;
    auto object = std::make_shared<StoreItemDataClassObject>();
    object->Table = table;
    return object;
  }
  UI_StoreHead* Card(int line) { return store_->oterHeadList[static_cast<std::size_t>(line)].get(); }
  // Seconds until the purchase is sent.
  float Waited(UI_StoreHead& card) {
    // The count before the press is the base, so earlier buys in the same test don't matter. The
    // loop gives up after 600 frames, so a buy that is never sent reads as 10 seconds instead of
    // hanging the test.
    const int before = store_->buysSent;
    store_->Buy(card, "diamond");
    int frames = 0;
    while (store_->buysSent == before && frames < 600) Frames(1), ++frames;
    return frames / 60.0f;
  }

  ScriptedTransport* net_ = nullptr;
  PlayFabManager* pf_ = nullptr;
  SaveManager* s_ = nullptr;
  UI_Store* store_ = nullptr;
};

// Four buys in a row wait 1, 1, 2.5 and 1 seconds: the third is held longer, then the count starts
// over, so the fourth leaves it at 1. The slack of 0.05 seconds is three frames.
TEST_F(StoreTest, BuysWaitOneOneAndTwoAndAHalfSecondsUntilTheShopHasBeenClosedFourSeconds) {
  std::vector<float> waits;
  for (int i = 0; i < 4; ++i) waits.push_back(Waited(*Card(0)));
  EXPECT_NEAR(waits[0], 1, 0.05);
  EXPECT_NEAR(waits[1], 1, 0.05);
  EXPECT_NEAR(waits[2], 2.5, 0.05);
  EXPECT_NEAR(waits[3], 1, 0.05);
  EXPECT_EQ(store_->_heapBuyCount, 1);
  store_->CloseMeSet();
  engine::Time::clock().timeScale = 0;  // the decay runs on real time
  // 250 frames are a little over the four seconds a closed shop needs to drop the last buy. With
  // timeScale at 0, a timer on game time would stand still and leave the count at 1.
  Frames(60 * 4 + 10);
  // The clock is shared, so its scale is put back.
  engine::Time::clock().timeScale = 1;
  EXPECT_EQ(store_->_heapBuyCount, 0);
}

TEST_F(StoreTest, ALimitedLineBoughtThriceShowsAndStoresTwoLeft) {
  UI_PopBuy::_selectBuyCount = 3;
  net_->Answer("BuyDiamondStoreItem", R"({"item":["47|15"]})");
  Waited(*Card(5));
  Frames(2);
  EXPECT_EQ(Card(5)->_remain, 2);
  EXPECT_EQ(s_->dic_DiaLimitStoreLine_Remain->at(5), 2);
  EXPECT_EQ(s_->dic_HaveItems[20], 820);
  EXPECT_EQ(s_->dic_SaveUse_Count["useDiamond"], 180);
  // The count goes out as text, as do the line numbers checked in other tests.
  EXPECT_EQ(net_->Arg("BuyDiamondStoreItem", 0, "rc_buyCount"), "3");
}

// The first send fails and the shop sends again by itself. The two requests are compared whole, so
// a retry can't pick up state that changed since the press. One charge leaves 1000 - 180 = 820; a
// second would leave 640.
TEST_F(StoreTest, AFailedBuyIsResentAsItWasAndChargedOnce) {
  UI_PopBuy::_selectBuyCount = 3;
  net_->Fail("BuyDiamondStoreItem", 1);
  net_->Answer("BuyDiamondStoreItem", R"({"item":["47|15"]})");
  store_->Buy(*Card(5), "diamond");
  UI_PopBuy::_selectBuyCount = 1;  // a change after the press buys nothing else
  // Five seconds cover the wait before the send, the failure and the retry.
  Frames(60 * 5);
  const auto sent = net_->Of("BuyDiamondStoreItem");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], sent[1]);
  EXPECT_EQ(sent[1]["FunctionParameter"]["rc_buyCount"], "3");
  EXPECT_EQ(s_->dic_HaveItems[20], 820);
}

// With no UI_PopBuy in the scene the search buys straight away. The preset of 2 is cleared at
// once, not when the buy is sent, so it can't reach a picker opened in between.
TEST_F(StoreTest, TheEntryFromOtherScreensBuysAfterAClose) {
  store_->CloseMeSet();
  store_->BtnSearchAndOpenStoreHead(5, 2);
  EXPECT_EQ(UI_PopBuy::SettingBuyCount, 0) << "no picker took the preset: it goes";
  // 70 frames outlast the one-second wait.
  Frames(70);
  EXPECT_EQ(net_->Of("BuyDiamondStoreItem").size(), 1u);
  EXPECT_EQ(net_->Arg("BuyDiamondStoreItem", 0, "rc_storeItemLine"), "5");
}

// The preset travels in the static SettingBuyCount to the picker that the search opens, and must
// be used up there. If it outlived a search that opened no picker, the next card pressed would
// open at 9 instead of 1.
TEST_F(StoreTest, APresetCountOpensTheSearchedLinesPickerAndNoOther) {
  auto* pop = engine::GameObject::Create("UI_PopBuy")->AddComponent<UI_PopBuy>();
  pop->btn_buy = engine::GameObject::Create("btn_buy")->AddComponent<engine::Button>();
  // Nine at 60 diamonds cost 540, so the balance does not cut the preset down.
  s_->dic_HaveItems[20] = 10000;
  store_->BtnSearchAndOpenStoreHead(2, 9);
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 9) << "the searched line opens at the preset";
  pop->CloseSet();
  store_->CallWashPop(*Card(1), "diamond");
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1);
  pop->CloseSet();

  struct Case {
    const char* what;
    int line, diamonds;
  } cases[] = {{"sent to how-to-get", 3, 10}, {"no card found", 42, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s_->dic_HaveItems[20] = c.diamonds;
    store_->BtnSearchAndOpenStoreHead(c.line, 9);
    // Enough diamonds again, or the next press would be sent to how-to-get as well.
    s_->dic_HaveItems[20] = 10000;
    store_->CallWashPop(*Card(1), "diamond");  // the next, unrelated picker
    EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1);
    pop->CloseSet();
  }
}

// Pack records are loose JSON, where a number may come as a text and a text as a number. Quoted
// digits are read as numbers, and the linkageID 120 becomes the text "120". A price of "300" read
// as 0 would make a paid pack look free.
TEST_F(StoreTest, PackRecordsReadNumbersGivenAsTexts) {
  s_->ArrDataStoreGiftPack = Json::array({
      Json{{"name", "L_pack"}, {"_needItem", "20"}, {"_needCount", "300"}, {"giftPackType", "3"}, {"_buyLimit", "2"},
           {"_needUserLv", "5"}, {"_line", 4}, {"_prop", "4.99"}, {"linkageID", 120}},
      Json{{"_needItem", "twenty"}, {"_needCount", 1.5}, {"giftPackType", "99"}},
  });
  const auto row = UI_Store::GetStoreData("giftPack", 0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->_needItem, 20);
  EXPECT_EQ(row->_needCount, 300) << "not free: the server charges it";
  EXPECT_EQ(row->giftPackType, static_cast<GfitPackType>(3));
  EXPECT_EQ(row->_buyLimit, 2);
  EXPECT_EQ(row->_needUserLv, 5);
  EXPECT_EQ(row->_line, 4);
  EXPECT_FLOAT_EQ(row->_prop, 4.99f);
  EXPECT_EQ(row->linkageID, "120");
  // Neither "twenty" nor the fraction 1.5 gives a whole number, so both fields end at 0, while
  // type 99 is cut back to 8.
  const auto odd = UI_Store::GetStoreData("giftPack", 1);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->_needItem, 0) << "unreadable values are empty";
  EXPECT_EQ(odd->_needCount, 0);
  EXPECT_EQ(odd->giftPackType, static_cast<GfitPackType>(8)) << "kept in range";
}

// Three rows give three cards; six would mean that the second build was added to the first.
TEST_F(StoreTest, TalentChipsAreOneSetHoweverOftenBuilt) {
  store_->RefreshTchip();
  store_->RefreshTchip();
  Frames(1);
  EXPECT_EQ(store_->gridTchip->childCount(), 3);
}

// A row whose needed item is kRealMoney goes through the payment before the server is asked. When
// the payment is cancelled no MoneyBuyDiamond request may follow, the player gets a prompt, and
// the wait flag has to be down again.
TEST_F(StoreTest, ACancelledPaymentSendsNothing) {
  s_->dataStoreMoneyM = Table(1, StoreItemType::item);
  (*s_->dataStoreMoneyM->Table->Rows)[0]._needItem = store_rules::kRealMoney;
  PaymentService::Get().nextOutcome = PaymentService::Outcome::Cancelled;
  auto* card = engine::GameObject::Create("money")->AddComponent<UI_StoreHead>();
  store_->Buy(*card, "money");
  Frames(70);
  EXPECT_TRUE(net_->Of("MoneyBuyDiamond").empty());
  EXPECT_EQ(store_->lastPrompt, "L_tip_paycancel");
  EXPECT_FALSE(UIManager::openWait);
}

// The pack is offered in two stages, told apart by the money spent so far: with none, the button
// that leads to the pack shows; with 99, the button that takes it does. Its grant gives the hero,
// sets the merchant's next line, records firstPay and hides the leading button.
TEST_F(StoreTest, TheFirstPayPackGivesItsHeroAndTheMerchantsNextOfferAndItsPanelGoes) {
  std::vector<int> heroes;
  // A recorder stands in for hero creation, so the test sees which hero was asked for and that it
  // was asked for once.
  UI_ChBag::Action_CreatRoleAndShow = [&heroes](int h) { heroes.push_back(h); };
  auto* merchant = engine::GameObject::Create("merchant")->AddComponent<UI_ADBusinessman>();
  store_->mp_firstPay = engine::GameObject::Create("mp_firstPay")->transform();
  store_->btn_firstPackGet = engine::GameObject::Create("btn_firstPackGet")->AddComponent<engine::Button>();
  store_->btn_goFirstPayPack = engine::GameObject::Create("btn_goFirstPayPack");
  auto* pack = engine::GameObject::Create("pack", store_->mp_firstPay.get())->AddComponent<UI_StoreHead>();
  pack->typeName = "giftPack";
  store_->CheckFirstPayPackShow(false);
  EXPECT_TRUE(store_->btn_goFirstPayPack->activeSelf());  // not paid yet
  s_->dic_SaveUse_Count["useMoney"] = 99;
  store_->CheckFirstPayPackShow(false);
  ASSERT_TRUE(store_->btn_firstPackGet->gameObject()->activeSelf());
  net_->Answer("MoneyBuyPack", R"({"item":["1|10000"]})");
  store_->btn_firstPackGet->onClick.Invoke();
  Frames(70);
  EXPECT_EQ(heroes, std::vector<int>{store_rules::kFirstPayHero});
  EXPECT_EQ(merchant->_specifyLine, 6);
  EXPECT_EQ(s_->dic_SaveUse_Count["firstPay"], 1);
  EXPECT_FALSE(store_->btn_goFirstPayPack->activeSelf());
  // The panel outlasts the grant and goes about two seconds later, so it is checked on both sides
  // of that delay.
  EXPECT_TRUE(store_->mp_firstPay);
  Frames(60 * 2 + 5);
  EXPECT_FALSE(store_->mp_firstPay);
}

// A refresh needs both the time passed and an open shop. In the first two frames the time is over
// but the shop is closed, so nothing goes out; opening it then sends one request.
TEST_F(StoreTest, TheRefreshFiresOnlyOpenAfterItsTimeAndLocksThirtySeconds) {
  store_->CloseMeSet();
  store_->_passTime = UI_Store::_maxTime + 1;
  Frames(2);
  EXPECT_TRUE(net_->Of("RefreshStore").empty());
  net_->Answer("RefreshStore", R"({"lastTime":"2024/05/04 12:00:00","randomStoreItem":[1,2,3]})");
  store_->CallMeSet();
  Frames(2);
  ASSERT_EQ(net_->Of("RefreshStore").size(), 1u);
  // The server's date comes with slashes and is stored with dashes.
  EXPECT_EQ(s_->saveRandomStoreLastTime, "2024-05-04 12:00:00");
  EXPECT_EQ(*s_->list_RandomStoreLines, (std::vector<int>{1, 2, 3}));
  // Line 2 is a weapon row: two cards.
  EXPECT_EQ(store_->randomHeadList.size(), 2u);
  EXPECT_TRUE(store_->lockRefesh);
  // A refresh asked for while the lock holds is turned away with a prompt, and the request count
  // stays at 1.
  store_->RefreshToServer("false", "random");
  EXPECT_EQ(net_->Of("RefreshStore").size(), 1u);
  EXPECT_EQ(store_->lastPrompt, "L_tip_errcaozuopf");
  // 31 seconds, one more than the lock lasts.
  Frames(60 * 31);
  EXPECT_FALSE(store_->lockRefesh);
}

// 980 is the price of this fund, so the balance ends at exactly 0. It is paid in diamonds, though
// its request has the same name, MoneyBuyJiJin, as that of fund 0.
TEST_F(StoreTest, TheTalentFundTakesItsDiamondsOnce) {
  s_->dic_HaveItems[20] = 980;
  store_->BuyJiJin(1);
  Frames(2);
  EXPECT_EQ(s_->dic_HaveItems[20], 0);
  store_->BuyJiJin(1);
  Frames(2);
  EXPECT_EQ(net_->Of("MoneyBuyJiJin").size(), 1u);
}

// The request arrives but its answer is dropped, so the shop can't know whether the fund was
// granted. It sends again with the same RequestId and receipt, by which a server can tell a repeat
// from a second purchase. The payment stays pending until an answer gets through, and the grant is
// then counted once.
TEST_F(StoreTest, AGrowthFundWhoseAnswerIsLostIsResentUnderItsIdAndPaidOnce) {
  PaymentService::Get().SetKeyPath((root_ / "payment.key").string());
  BackendClient::Get().faults().Add(
      platform::backend::Fault{platform::backend::FaultKind::DropAnswer, "MoneyBuyJiJin", 1, 0.1f});
  // Two answers are queued because both sends reach the transport; the first answer is the one
  // lost on the way back.
  net_->Answer("MoneyBuyJiJin", "1");
  net_->Answer("MoneyBuyJiJin", "1");
  store_->BuyJiJin(0);
  EXPECT_EQ(PaymentService::Get().pending(), 1u);
  Frames(60 * 5);
  const auto sent = net_->Of("MoneyBuyJiJin");
  ASSERT_EQ(sent.size(), 2u) << "the lost answer is asked for again";
  EXPECT_EQ(sent[0].value("RequestId", ""), sent[1].value("RequestId", ""));
  EXPECT_FALSE(sent[0].value("RequestId", "").empty());
  EXPECT_EQ(sent[0]["FunctionParameter"], sent[1]["FunctionParameter"]) << "the same receipt";
  EXPECT_EQ(PaymentService::Get().pending(), 0u) << "paid once";
  EXPECT_EQ(s_->dic_SaveUse_Count["buyJiJin"], 1) << "granted once";
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(StoreTest, TheDiamondLinesAreBuiltWithHiddenRowsAndGoldHours) {
  auto* built = engine::GameObject::Create("built")->AddComponent<UI_Store>();
  built->gridDiamond = engine::GameObject::Create("grid")->transform();
  built->AwkSetDiamondStore();
  ASSERT_EQ(built->gridDiamond->childCount(), 6);
  EXPECT_EQ(built->gridDiamond->GetChild(3)->localScale.x, 1);
  EXPECT_EQ(built->gridDiamond->GetChild(4)->localScale.x, 0);
  const auto* row1 = built->gridDiamond->GetChild(1)->gameObject()->GetComponent<UI_StoreHead>();
  const auto* row3 = built->gridDiamond->GetChild(3)->gameObject()->GetComponent<UI_StoreHead>();
  // Read from the save, so the expected sums follow its rate instead of a fixed number.
  const int perMinute = s_->_NowOneMinutesGold();
  EXPECT_TRUE(row1->b_isMinutesGold);
  EXPECT_EQ(row1->_canGetAllGold, 1 + perMinute * 120);
  EXPECT_EQ(row3->_canGetAllGold, 1 + perMinute * 720);
  EXPECT_FALSE(built->gridDiamond->GetChild(2)->gameObject()->GetComponent<UI_StoreHead>()->b_isMinutesGold);
  EXPECT_EQ(built->gridDiamond->GetChild(5)->gameObject()->GetComponent<UI_StoreHead>()->_remain, 5);
  // A hidden row's button buys once the shop is closed, too.
  built->CloseMeSet();
  built->BtnSearchAndOpenStoreHead(5);
  Frames(70);
  EXPECT_EQ(net_->Of("BuyDiamondStoreItem").size(), 1u);
}

// The mark has two sources: the first buy of this amount, then a listed holiday. doubleKeyName
// says which one applies and is also the key under which the buy is counted; it is empty when
// nothing is doubled. The amount, 60, is part of the key, so other amounts are counted apart.
TEST_F(StoreTest, TheDoubleMarkShowsForTheFirstBuyThenInsideAHolidayDay) {
  auto* card = engine::GameObject::Create("money")->AddComponent<UI_StoreHead>();
  card->typeName = "money";
  card->ob_doubleMark = engine::GameObject::Create("mark", card->transform());
  s_->hasSpecialHoliday = Json{{"DiamondDoubledDay", {"2027-01-01 00:00:00"}}};
  // A month before the holiday, so the first buy alone can light the mark here.
  s_->serverNowTime = "2026-12-01 00:00:00";
  UI_Store::SetStoreHeadDoubleMark(*card, 60);
  EXPECT_EQ(card->doubleKeyName, "firstBuyDiamond60");
  s_->dic_SaveUse_Count["firstBuyDiamond60"] = 1;
  // Measured from the listed midnight, the mark is off after 30 seconds, on after 24 hours and off
  // again a minute later. The first buy is used up by now, so the holiday alone decides.
  const std::pair<const char*, bool> cases[] = {
      {"2027-01-01 00:00:30", false}, {"2027-01-02 00:00:00", true}, {"2027-01-02 00:01:00", false}};
  for (const auto& [now, open] : cases) {
    s_->serverNowTime = now;
    UI_Store::SetStoreHeadDoubleMark(*card, 60);
    EXPECT_EQ(card->ob_doubleMark->activeSelf(), open) << now;
    EXPECT_EQ(card->doubleKeyName, open ? "firstBuyDiamond60_doubleDay_2027/01/01 00:00:00" : "") << now;
  }
  // The key has the holiday's date with slashes, though the list gives it with dashes. Once it is
  // counted, the very moment that showed the mark above no longer does.
  s_->dic_SaveUse_Count["firstBuyDiamond60_doubleDay_2027/01/01 00:00:00"] = 1;
  s_->serverNowTime = "2027-01-02 00:00:00";
  UI_Store::SetStoreHeadDoubleMark(*card, 60);
  EXPECT_FALSE(card->ob_doubleMark->activeSelf());
}

// An anonymous account with no linked email gets the pop-up instead of the purchase. The second
// press differs in b_emailLinkOver alone, as anonymousMode stays on, so the missing link is what
// held the first one back.
TEST_F(StoreTest, AGuestWithoutAnEmailIsAskedToLinkOneAndNothingIsSent) {
  auto* pop = engine::GameObject::Create("UI_PopCom")->AddComponent<UI_PopCom>();
  pop->BuildDefaultWidgets();
  Frames(1);
  pf_->anonymousMode = true;
  auto* pack = engine::GameObject::Create("pack")->AddComponent<UI_StoreHead>();
  pack->typeName = "giftPack";
  store_->CallWashPop(*pack, "giftPack");
  Frames(70);
  EXPECT_TRUE(pop->b_isOpen);
  EXPECT_TRUE(net_->Of("MoneyBuyPack").empty());
  pf_->b_emailLinkOver = true;
  store_->CallWashPop(*pack, "giftPack");
  Frames(70);
  EXPECT_EQ(net_->Of("MoneyBuyPack").size(), 1u);
}

TEST_F(StoreTest, PacksGoByTypeAndALinkageChainShowsOneStepAtATime) {
  auto pack = [](int type, int item, int limit, const char* linkage) {
    return Json{{"giftPackType", type}, {"_needItem", item}, {"_needCount", 10}, {"_buyLimit", limit},
                {"linkageID", linkage}, {"_line", 0}};
  };
  s_->ArrDataStoreGiftPack = Json::array({pack(2, 20, 1, ""), pack(2, 9999, 1, ""), pack(7, 9999, 1, "a=1"),
                                          pack(7, 9999, 1, "a=2"), pack(7, 9999, 1, "a=3")});
  s_->ArrDataPack = Json::array({Json{{"id", "1=100"}}});
  s_->dic_GiftPackLimitStoreLine_Remain["day"][0] = 1;
  s_->dic_GiftPackLimitStoreLine_Remain["day"][1] = 1;
  // The steps have 0, 2 and 1 left: the first is sold out, so the second is the one on show and
  // the third waits.
  for (int i : {2, 3, 4}) s_->dic_GiftPackLimitStoreLine_Remain["once"][i] = i == 2 ? 0 : i == 3 ? 2 : 1;
  auto* built = engine::GameObject::Create("built")->AddComponent<UI_Store>();
  for (auto* g : {&built->gridDayPack, &built->gridDiamondPack, &built->gridLinkagePack})
    *g = engine::GameObject::Create("grid")->transform();
  built->AwkGiftPackStore();
  EXPECT_EQ(built->gridDiamondPack->childCount(), 1);  // the diamond day pack
  EXPECT_EQ(built->gridDayPack->childCount(), 1);
  // This shop has built nothing but packs, so a pack's place in the list is its line.
  auto step = [&](int line) { return built->oterHeadList[static_cast<std::size_t>(line)].get(); };
  // A day pack tells how long it still runs; a linkage pack has no timer.
  s_->serverNowTime = "2024-05-03 12:00:00";
  Frames(2);
  const auto* timer = step(1)->gameObject()->GetComponentInChildren<UI_TimeTextShow>();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->packType, GfitPackType::dayPack);
  // From noon to midnight is 720 minutes.
  EXPECT_EQ(timer->tx_time->text(), SaveManager::MinutesReturnDateNoMin(720));
  EXPECT_FALSE(step(2)->gameObject()->GetComponentInChildren<UI_TimeTextShow>());
  // Visibility is read from the scale, not from activeSelf, because that is how a step is shown or
  // hidden.
  auto shown = [&](int line) { return step(line)->transform()->localScale.x == 1; };
  EXPECT_FALSE(shown(2));
  EXPECT_TRUE(shown(3));
  EXPECT_FALSE(shown(4));
  // The masks start off, so the one found lit at the end was lit by the buy.
  step(3)->ob_offMask = engine::GameObject::Create("mask", nullptr, false);
  step(4)->ob_offMask = engine::GameObject::Create("mask", nullptr, false);
  // Buying the two that were left uses this step up, and the next one takes its place.
  built->MinusLimitItemShow(*step(3), 2);
  EXPECT_FALSE(shown(3));
  EXPECT_TRUE(shown(4));
  EXPECT_EQ(step(4)->transform()->parent(), built->gridLinkagePack.get());
  EXPECT_EQ(s_->dic_GiftPackLimitStoreLine_Remain["once"][3], 2);  // a linkage pack keeps no stored kind
  // No step follows the last one, so it stays on show under its mask instead of leaving the chain
  // empty.
  built->MinusLimitItemShow(*step(4), 1);
  EXPECT_TRUE(shown(4));
  EXPECT_TRUE(step(4)->ob_offMask->activeSelf());
}

// The price label follows the country: with CN the row's _needCount of 99 reads "¥ 99". The fund
// button shows until the fund is bought, here with exactly the 980 diamonds it costs.
TEST_F(StoreTest, MoneyCardsShowTheirLocalPriceAndTheFundButtonsHideOnceBought) {
  PlayFabManager::countryCode = "CN";
  s_->dataStoreMoneyM = Table(2, StoreItemType::item);
  // Turns the rows into money rows. The _count of 60 is what ends up in the key firstBuyDiamond60.
  for (auto& r : *s_->dataStoreMoneyM->Table->Rows) r._needItem = store_rules::kRealMoney, r._count = 60, r._needCount = 99;
  auto* built = engine::GameObject::Create("built")->AddComponent<UI_Store>();
  // The exchange rates sit on the shop's own object and are added before the cards that show a
  // price are built.
  built->gameObject()->AddComponent<UI_StoreExchangeRate>();
  built->gridMoney = engine::GameObject::Create("grid")->transform();
  built->AwkSetMoneyStore();
  ASSERT_EQ(built->gridMoney->childCount(), 2);
  const auto* card = built->gridMoney->GetChild(0)->gameObject()->GetComponent<UI_StoreHead>();
  EXPECT_EQ(card->tx_buy->text(), "¥ 99");
  EXPECT_EQ(card->doubleKeyName, "firstBuyDiamond60");
  built->btn_buyTalentUpJiJin = engine::GameObject::Create("fund")->AddComponent<engine::Button>();
  built->ResetBuyJiJinButton();
  EXPECT_TRUE(built->btn_buyTalentUpJiJin->gameObject()->activeSelf());
  s_->dic_HaveItems[20] = 980;
  built->btn_buyTalentUpJiJin->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(built->btn_buyTalentUpJiJin->gameObject()->activeSelf());
  // The country code is static and would otherwise carry over into later tests.
  PlayFabManager::countryCode.clear();
}

// Building is spread over frames, so the list is complete only once b_awakeCreatOver is set: one
// frame gives 6 diamond and 3 Season cards, later steps add 1 pack and 2 money cards. For an
// internal tester those last cards are still built; it is their tabs and the card box that are
// switched off.
TEST_F(StoreTest, TheCatalogueIsBuiltInStepsAndAnInternalTesterSeesNoPacksNorMoney) {
  // Set before the shop exists, so that building can start on its first frame.
  s_->storeDataGetOver = true;
  s_->ArrDataPack = Json::array({Json{{"id", "1=100"}}});
  s_->dataStoreMoneyM = Table(2, StoreItemType::item);
  // Three Season lines, the second limited with two left.
  s_->dataStoreSeasonM = Table(3, StoreItemType::item);
  (*s_->dataStoreSeasonM->Table->Rows)[1]._buyLimit = 5;
  s_->dic_SeasonLimitStoreLine_Remain.emplace();
  (*s_->dic_SeasonLimitStoreLine_Remain)[1] = 2;
  PlayFabManager::b_isInterneTest = true;
  auto* built = engine::GameObject::Create("built")->AddComponent<UI_Store>();
  engine::Transform* tabs = engine::GameObject::Create("tabs")->transform();
  // A tab is hidden through its grid's parent, so each grid gets a parent of its own; with a
  // shared one, hiding money would hide diamonds too.
  auto grid = [tabs](const char* name) {
    return engine::GameObject::Create(name, engine::GameObject::Create("tab", tabs)->transform())->transform();
  };
  built->gridDiamond = grid("gridDiamond");
  built->gridMoney = grid("gridMoney");
  built->gridSmallPack = grid("gridSmallPack");
  built->gridSeason = grid("gridSeason");
  built->cardBox = engine::GameObject::Create("cardBox");
  // The ad boxes start with the catalogue: a new player's are free, and the shop's dots show it.
  for (auto [box, id] : {std::pair{&built->adBox_1, "ADBox"}, std::pair{&built->adBox_2, "ADBox_2"}}) {
    *box = engine::GameObject::Create(id)->AddComponent<UI_TimeBox>();
    (*box)->myTypeID = id;
    (*box)->redPoint = engine::GameObject::Create("redPoint", (*box)->transform(), false);
  }
  built->redPoin_DayFreeOut0 = engine::GameObject::Create("out0", nullptr, false);
  Frames(1);
  EXPECT_EQ(built->oterHeadList.size(), 6u + 3);  // the diamond and Season lines: the rest comes in later steps
  ASSERT_EQ(built->gridSeason->childCount(), 3);
  auto* limited = built->gridSeason->GetChild(1)->gameObject()->GetComponent<UI_StoreHead>();
  ASSERT_NE(limited, nullptr);
  EXPECT_EQ(limited->typeName, "season");
  // The 2 comes from the Season remainders, not from the row's limit of 5.
  EXPECT_EQ(limited->_remain, 2);
  EXPECT_FALSE(UI_Store::b_awakeCreatOver);
  Frames(30);
  // The pack is the fixture's single record, and the two money cards are the rows of the money
  // table.
  EXPECT_EQ(built->oterHeadList.size(), 6u + 3 + 1 + 2);
  EXPECT_TRUE(UI_Store::b_awakeCreatOver);
  EXPECT_EQ(built->adBox_1->status(), UI_TimeBox::Status::Free);
  EXPECT_EQ(built->adBox_2->status(), UI_TimeBox::Status::Free);
  EXPECT_EQ(s_->dic_saveTime_data.at("ADBox_2_noCDCountRemain"), "2");
  EXPECT_TRUE(built->redPoin_DayFreeOut0->activeSelf());
  EXPECT_TRUE(built->gridDiamond->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(built->gridMoney->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(built->gridSmallPack->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(built->cardBox->activeSelf());
  // Static as well, so it is cleared for the tests that follow.
  PlayFabManager::b_isInterneTest = false;
}

TEST_F(StoreTest, HowToGetCopiesBuyTheirSourceLineAndFollowItsDoubleMark) {
  PaymentService::Get().SetKeyPath(::testing::TempDir() + "store_test_payment.key");
  PaymentService::Get().nextOutcome = PaymentService::Outcome::Completed;
  s_->dataStoreMoneyM = Table(5, StoreItemType::item);
  for (auto& r : *s_->dataStoreMoneyM->Table->Rows) r._needItem = store_rules::kRealMoney, r._count = 60, r._needCount = 99;
  auto* built = engine::GameObject::Create("built")->AddComponent<UI_Store>();
  built->gridDiamond = engine::GameObject::Create("gridDiamond")->transform();
  built->gridMoney = engine::GameObject::Create("gridMoney")->transform();
  // The points have to be in place before the grids are built, since the copies are made during
  // the build.
  for (auto* point : {&built->getway_goldStoreHead_point0, &built->getway_goldStoreHead_point1,
                      &built->getway_moneyStoreHead_point0, &built->getway_moneyStoreHead_point1})
    *point = engine::GameObject::Create("point")->transform();
  built->AwkSetDiamondStore();
  built->AwkSetMoneyStore();
  auto copyAt = [](engine::Transform* point) {
    // Gives null unless the point holds exactly one child, so a copy made twice fails the test
    // just as a missing one does.
    return point->childCount() == 1 ? point->GetChild(0)->gameObject()->GetComponent<UI_StoreHead>() : nullptr;
  };
  struct Case {
    engine::Transform* point;
    engine::Transform* grid;
    int line;
  } cases[] = {{built->getway_goldStoreHead_point0.get(), built->gridDiamond.get(), 1},
               {built->getway_goldStoreHead_point1.get(), built->gridDiamond.get(), 2},
               {built->getway_moneyStoreHead_point0.get(), built->gridMoney.get(), 1},
               {built->getway_moneyStoreHead_point1.get(), built->gridMoney.get(), 4}};
  for (const Case& c : cases) {
    UI_StoreHead* copy = copyAt(c.point);
    ASSERT_TRUE(copy) << c.line;
    EXPECT_TRUE(copy->b_iAmInGetWay);
    EXPECT_EQ(copy->_storItLine, c.line);
    EXPECT_EQ(copy->inStoreSameHead.get(), c.grid->GetChild(c.line)->gameObject()->GetComponent<UI_StoreHead>());
    EXPECT_EQ(copy->transform()->localScale.x, 1);
    EXPECT_FALSE(copy->ob_offMask->activeSelf());  // an unlimited line is never sold out
    // The copy shows its source's price.
    const UI_StoreHead& source = *copy->inStoreSameHead;
    EXPECT_EQ(copy->tx_buy->gameObject()->activeSelf(), source.tx_buy->gameObject()->activeSelf()) << c.line;
    EXPECT_EQ(copy->tx_buy->text(), source.tx_buy->text()) << c.line;
    EXPECT_EQ(copy->tx_needCount->gameObject()->activeSelf(), source.tx_needCount->gameObject()->activeSelf()) << c.line;
  }
  EXPECT_TRUE(copyAt(built->getway_moneyStoreHead_point0.get())->tx_buy->gameObject()->activeSelf());
  EXPECT_EQ(copyAt(built->getway_goldStoreHead_point0.get())->_canGetAllGold, 1 + s_->_NowOneMinutesGold() * 120);
  // A gold copy buys its diamond line.
  copyAt(built->getway_goldStoreHead_point1.get())->btn_buy->onClick.Invoke();
  Frames(70);
  ASSERT_EQ(net_->Of("BuyDiamondStoreItem").size(), 1u);
  EXPECT_EQ(net_->Arg("BuyDiamondStoreItem", 0, "rc_storeItemLine"), "2");
  // A money copy bought with its mark: the copy and its shop card both drop it.
  UI_StoreHead* money = copyAt(built->getway_moneyStoreHead_point0.get());
  ASSERT_EQ(money->doubleKeyName, "firstBuyDiamond60");
  net_->Answer("MoneyBuyDiamond", "180");
  money->btn_buy->onClick.Invoke();
  Frames(70);
  ASSERT_EQ(net_->Of("MoneyBuyDiamond").size(), 1u);
  EXPECT_EQ(net_->Arg("MoneyBuyDiamond", 0, "rc_storeItemLine"), "1");
  // The buy is counted under the key the mark stood for. Copy and source share that one entry in
  // the save, so a mark left on either card would promise a doubling that is used up.
  EXPECT_EQ(s_->dic_SaveUse_Count["firstBuyDiamond60"], 1);
  EXPECT_FALSE(money->ob_doubleMark->activeSelf());
  EXPECT_FALSE(money->inStoreSameHead->ob_doubleMark->activeSelf());
}

// The shop's dots gather those of the boxes in it. A talent box counts when its time is over and
// it is a free one, and its own CheckRedPoint also brings the shop's dot up to date. For the ad
// boxes the shop reads whether their redPoint is active.
TEST_F(StoreTest, RedDotsFollowTheTalentBoxesAndTheAdBoxes) {
  store_->redPoin_Parent = engine::GameObject::Create("redPoin_Parent");
  store_->gridTalent = engine::GameObject::Create("gridTalent")->transform();
  store_->myNewGameMask = engine::GameObject::Create("mask", nullptr, false);
  auto cell = [&](const std::string& type) {
    auto* box = engine::GameObject::Create("talentBox", store_->gridTalent.get())->AddComponent<UI_TalentBox>();
    box->myTypeID = type;
    // Boxes start with their time still running, so the dot can't be lit before a test step ends
    // it.
    box->b_timeOver = false;
    return box;
  };
  UI_TalentBox* paid = cell("TXTalentBox");
  UI_TalentBox* free = cell("freeQ1");
  // A cell's own check refreshes the shop's dot: a paid box never lights it.
  paid->b_timeOver = true;
  paid->CheckRedPoint();
  free->CheckRedPoint();
  EXPECT_FALSE(store_->redPoin_Parent->activeSelf());
  free->b_timeOver = true;
  free->CheckRedPoint();
  EXPECT_TRUE(store_->redPoin_Parent->activeSelf());
  store_->myNewGameMask->SetActive(true);  // the new-player guide hides it
  store_->CheckRedPoint();
  EXPECT_FALSE(store_->redPoin_Parent->activeSelf());

  auto adBox = [](const char* name) {
    auto* box = engine::GameObject::Create(name)->AddComponent<UI_TimeBox>();
    box->redPoint = engine::GameObject::Create("redPoint", box->transform(), false);
    return box;
  };
  store_->adBox_1 = adBox("adBox_1");
  store_->adBox_2 = adBox("adBox_2");
  // Created lit, so the dark dot after the first check is that check's own work.
  store_->redPoin_DayFreeOut0 = engine::GameObject::Create("out0");
  store_->redPoin_DayFreeOut1 = engine::GameObject::Create("out1");
  store_->CheckRedPoint_ADBox();
  EXPECT_FALSE(store_->redPoin_DayFreeOut0->activeSelf());
  // One of the two ad boxes is enough to light both outer dots.
  store_->adBox_2->redPoint->SetActive(true);
  store_->CheckRedPoint_ADBox();
  EXPECT_TRUE(store_->redPoin_DayFreeOut0->activeSelf());
  EXPECT_TRUE(store_->redPoin_DayFreeOut1->activeSelf());
}

// BtnSetFrmSeasonMode leaves a mark that ReturnToMode uses up. Without it nothing is pressed; with
// it both buttons are, which makes 2 presses; the next call finds the mark gone and adds none.
TEST_F(StoreTest, TheShopReturnsToTheSeasonModeOnlyWhenOpenedFromIt) {
  int pressed = 0;
  for (int i = 0; i < 2; ++i) {
    auto* button = engine::GameObject::Create("btnReToSeasonMode")->AddComponent<engine::Button>();
    button->onClick.AddListener([&pressed] { ++pressed; });
    store_->btnReToSeasonModes.emplace_back(button);
  }
  store_->ReturnToMode();
  EXPECT_EQ(pressed, 0);
  store_->BtnSetFrmSeasonMode();
  store_->ReturnToMode();
  EXPECT_EQ(pressed, 2);
  store_->ReturnToMode();
  EXPECT_EQ(pressed, 2);
}

// Neither buy is paid in diamonds. Two chips at 2 each take 4 of the 10 of item 36 and leave 6.
// The season row keeps the table's price of 60 but asks for item 4, so 100 become 40, and the bar
// changes over to that currency.
TEST_F(StoreTest, TalentChipsPromptTheirBooksAndSeasonBuysShowTheSeasonCurrency) {
  store_->RefreshTchip();
  Frames(1);
  auto* chip = store_->gridTchip->GetChild(0)->gameObject()->GetComponent<UI_StoreHead>();
  s_->dic_HaveItems[36] = 10;
  UI_PopBuy::_selectBuyCount = 2;
  net_->Answer("BuyTalentChipStoreItem", R"({"talentKey":0})");
  store_->Buy(*chip, "tchip");
  Frames(70);
  EXPECT_EQ(net_->Arg("BuyTalentChipStoreItem", 0, "rc_buyCount"), "2");
  EXPECT_EQ(store_->lastPrompt, "L_huodehexin");
  EXPECT_EQ(s_->dic_HaveItems[36], 6);

  auto* items = engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
  items->goldExpCom = engine::GameObject::Create("bar")->AddComponent<UI_GoldExpPannel>();
  items->goldExpCom->BuildDefaultWidgets();
  Frames(1);
  // Sets the bar up first, so that the change of slots checked at the end comes from the season
  // buy.
  items->goldExpCom->Show_Gold_Diamond(false);
  s_->dataStoreSeasonM = Table(1, StoreItemType::item);
  (*s_->dataStoreSeasonM->Table->Rows)[0]._needItem = 4;
  s_->dic_HaveItems[4] = 100;
  auto* season = engine::GameObject::Create("season")->AddComponent<UI_StoreHead>();
  season->typeName = "season";
  net_->Answer("BuySeasonStoreItem", R"({"item":["0|1"]})");
  UI_PopBuy::_selectBuyCount = 1;  // no picker on the scene to reset it
  store_->Buy(*season, "season");
  Frames(70);
  EXPECT_EQ(s_->dic_HaveItems[4], 40);
  // The season currency in the first custom slot, gold and diamonds gone.
  ASSERT_EQ(items->goldExpCom->textObjs.size(), 11u);
  EXPECT_TRUE(items->goldExpCom->textObjs[5]->activeSelf());
  EXPECT_FALSE(items->goldExpCom->textObjs[0]->activeSelf());
}

}  // namespace
