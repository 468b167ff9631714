/*
 * Checks how the purchase picker sets its unit count and lights its buttons. Opening the picker
 * takes the price, the held amount, the line's limit and the units remaining, and each press then
 * works within those bounds. The selected count and the preset are static, so they outlive a
 * single opening and the tests watch when they are reset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "store/UI_PopBuy.h"
#include "store/UI_StoreHead.h"
#include "ui/UIManager.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kPrice = 20;

class PopBuyTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    auto* go = engine::GameObject::Create("UI_PopBuy");
    pop_ = go->AddComponent<UI_PopBuy>();
    for (auto* b : {&pop_->btn_buy, &pop_->btn_add, &pop_->btn_addMax, &pop_->btn_minus})
      *b = engine::GameObject::Create("btn")->AddComponent<engine::Button>();
    pop_->tx_itemCount = engine::GameObject::Create("tx")->AddComponent<engine::Text>();
    card_ = engine::GameObject::Create("card")->AddComponent<UI_StoreHead>();
    // One unit gives five items, so a selection of two reads x10.
    card_->_itemCount = 5;
    engine::Engine::Get().Step(1.0f / 60);
  }
  // Opens for a line of price 100 with the held diamonds and the line's limit (0: unlimited).
  void Open(int held, int limit, int remain) {
    s_->dic_HaveItems[kPrice] = held;
    StoreItemDataClass row;
    row._buyLimit = limit;
    card_->_remain = remain;
    pop_->CallPopBuy(kPrice, 100, row, *card_);
  }
  // plus, maximum, minus, buy lit.
  std::string Lit() const {
    std::string out;
    for (auto* b : {pop_->btn_add.get(), pop_->btn_addMax.get(), pop_->btn_minus.get(), pop_->btn_buy.get()})
      out += b->interactable() ? '1' : '0';
    return out;
  }
  SaveManager* s_ = nullptr;
  UI_PopBuy* pop_ = nullptr;
  UI_StoreHead* card_ = nullptr;
};

// With a limit of 5 the remaining units set the ceiling: three left stop both the maximum and a
// further plus at 3. With limit 0 the remaining 0 is ignored and the money decides, so 250 at a
// price of 100 buys two.
TEST_F(PopBuyTest, ButtonsFollowTheLimitAndTheHeldAmount) {
  Open(10000, 5, 1);
  EXPECT_EQ(Lit(), "0001");  // one left
  Open(10000, 5, 0);
  EXPECT_EQ(Lit(), "0000");  // sold out
  Open(10000, 5, 3);
  pop_->AddThen();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 3);
  EXPECT_EQ(Lit(), "0011");
  pop_->Add();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 3);
  Open(250, 0, 0);
  EXPECT_EQ(Lit(), "1111");
  pop_->Add();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 2);
  EXPECT_EQ(Lit(), "0011");
  pop_->Add();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 2);
  EXPECT_EQ(pop_->tx_itemCount->text(), "x10");
}

TEST_F(PopBuyTest, MaximumStopsByTheHeldAmountOrTenCalls) {
  // The count starts at 1 and the maximum button adds at most ten: 5000 could pay for 50 units but
  // stops at 1 + 10 = 11, while 1000 stops at 10 and 150 stays at 1.
  const std::pair<int, int> cases[] = {{1000, 10}, {5000, 11}, {150, 1}};
  for (const auto& [held, want] : cases) {
    Open(held, 0, 0);
    pop_->AddThen();
    EXPECT_EQ(UI_PopBuy::_selectBuyCount, want) << held;
  }
}

TEST_F(PopBuyTest, APresetOpensOnceAndAnUnaffordableOneGreysEverything) {
  UI_PopBuy::SettingBuyCount = 5;
  Open(10000, 0, 0);
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 5);
  pop_->Minus();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 4);
  // The first opening used the preset up, so this one starts at 1 again.
  Open(10000, 0, 0);
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1);
  UI_PopBuy::SettingBuyCount = 5;
  // Five units cost 500 against 300 held, so even minus goes dark, and closing brings the count
  // back to 1.
  Open(300, 0, 0);
  EXPECT_EQ(Lit(), "0000");
  pop_->CloseSet();
  EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1);
}

TEST_F(PopBuyTest, AGoldLineShowsItsHoursOfGoldPerUnit) {
  card_->b_isMinutesGold = true;
  card_->_canGetAllGold = 96800;
  Open(1000, 0, 0);
  pop_->Add();
  EXPECT_EQ(pop_->tx_itemCount->text(), "x" + UIManager::ToThousand(2 * 96800));
}

}  // namespace

namespace {

// Neither the preset of 4 nor a limit of 3 raises the count of a random line above 1.
TEST_F(PopBuyTest, ARandomLineOffersOneUnitOnly) {
  card_->typeName = "random";
  for (int limit : {0, 3}) {
    SCOPED_TRACE(limit);
    UI_PopBuy::SettingBuyCount = 4;
    Open(100000, limit, 3);
    EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1) << "the server refuses more";
    EXPECT_EQ(Lit(), "0001");
    pop_->Add();
    pop_->AddThen();
    EXPECT_EQ(UI_PopBuy::_selectBuyCount, 1);
  }
  Open(100000, 3, 0);
  EXPECT_EQ(Lit(), "0000") << "sold out stays sold out";
}

}  // namespace
