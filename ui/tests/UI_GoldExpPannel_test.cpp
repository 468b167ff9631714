/*
 * Checks the currency bar: each Show call replaces the set of visible slots, and refreshes write
 * the owned counts into the texts. Slots are known by their position in textObjs, which is
 * complete once the bar has run its first frame. Counts come from dic_HaveItems or from a JSON
 * list, mostly shortened with K and M.
 */
#include "RewardFixture.h"
#include "engine/ui/Canvas.h"
#include "platform/tween/TweenAnimation.h"
#include "state/ItemManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {

class BarTest : public ui_testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    // The bar hangs under a canvas made for it, because the Show calls change that canvas's
    // sortingOrder.
    auto* top = engine::GameObject::Create<engine::RectTransform>("BarCanvas");
    canvas = top->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create<engine::RectTransform>("GoldExp", top->transform());
    bar = go->AddComponent<UI_GoldExpPannel>();
    bar->dotAni = go->AddComponent<platform::TweenAnimation>();
    // Switched off here, so a later true can only come from a Show call.
    bar->dotAni->isActive = false;
    Frames(1);
  }
  // Slots shown, by the names of textObjs' order.
  std::vector<std::string> Shown() const {
    // The order must match textObjs; the size check of 11 in the first test helps keep the two in
    // step.
    static const char* names[] = {"gold", "diamond", "exp", "50", "51", "diy1", "diy2", "diy3", "tech", "7", "ticket"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < bar->textObjs.size(); ++i)
      if (bar->textObjs[i] && bar->textObjs[i]->activeSelf()) out.push_back(names[i]);
    return out;
  }
  using V = std::vector<std::string>;

  engine::Canvas* canvas = nullptr;
  UI_GoldExpPannel* bar = nullptr;
};

TEST_F(BarTest, EachScreenPicksItsSlotsAndTheSortingOrder) {
  ASSERT_EQ(bar->textObjs.size(), 11u);
  bar->Show_Exp(true);
  EXPECT_EQ(Shown(), V{"exp"});
  EXPECT_EQ(canvas->sortingOrder, 2);
  bar->Show_Gold_Diamond(true);
  // The call before asked for order 2. This one passes false, which gives 1 elsewhere in this
  // test, yet the order stays at 2.
  bar->Show_TalentTicket(false);
  EXPECT_EQ(Shown(), V{"ticket"});
  EXPECT_EQ(canvas->sortingOrder, 2);  // kept from the screen before
  bar->Show_Gold_Diamond_Technology(false);
  EXPECT_EQ(Shown(), (V{"gold", "diamond", "tech"}));
  EXPECT_EQ(canvas->sortingOrder, 1);
  bar->Show_SuiPian_Gold(false);
  EXPECT_EQ(Shown(), (V{"gold", "7"}));
  bar->Show_CSeasonStore(true);
  EXPECT_EQ(Shown(), V{"diy1"});
  EXPECT_EQ(canvas->sortingOrder, 2);
}

TEST_F(BarTest, AChoiceBeforeTheBarStartsHolds) {
  auto* early = engine::GameObject::Create<engine::RectTransform>("Early", canvas->transform())
                    ->AddComponent<UI_GoldExpPannel>();
  // This bar has not run a frame yet, so the choice has to outlast its start.
  early->Show_Gold_Diamond(false);  // the item refresh starts first
  Frames(1);
  ASSERT_EQ(early->textObjs.size(), 11u);
  EXPECT_TRUE(early->textObjs[0]->activeSelf());
  EXPECT_TRUE(early->textObjs[1]->activeSelf());
  EXPECT_FALSE(early->textObjs[2]->activeSelf());
}

TEST_F(BarTest, CustomSlotsShowTheOwnedCounts) {
  save->dic_HaveItems[13] = 12345;
  save->dic_HaveItems[20] = 7;
  // An id of 0 leaves its custom slot hidden, here the middle one. This call writes the full
  // 12345, where Show_SetDIY shortens it to 12.3K.
  bar->Show_SetDIYNoneANI(13, 0, 20);
  EXPECT_EQ(Shown(), (V{"diy1", "diy3"}));
  EXPECT_EQ(bar->tx_diy1, "12345");
  EXPECT_FALSE(bar->dotAni->isActive);  // no appearance animation
  bar->Show_SetDIY(13, 0, 20);
  EXPECT_EQ(bar->tx_diy1, "12.3K");
  EXPECT_EQ(bar->tx_diy3, "7");
  EXPECT_EQ(bar->im_diy1->spriteName(), "icon_item13");
  EXPECT_TRUE(bar->dotAni->isActive);
  EXPECT_EQ(canvas->sortingOrder, 1);
}

TEST_F(BarTest, RefreshesWriteKMTexts) {
  save->dic_HaveItems[1] = 2400;
  save->dic_HaveItems[20] = 200;
  save->dic_HaveItems[50] = 3;
  // With 0 all three texts checked here are refreshed; with an item id such as 1 only that item's
  // text is.
  bar->LocalResetGoldExpShow(0);
  EXPECT_EQ(bar->tx_gold, "2.4K");
  EXPECT_EQ(bar->tx_diamond, "200");
  EXPECT_EQ(bar->tx_pijiu50InBattle, "3");
  save->dic_HaveItems[20] = 5000;
  save->dic_HaveItems[1] = 1500000;
  bar->LocalResetGoldExpShow(1);
  EXPECT_EQ(bar->tx_gold, "1.5M");
  EXPECT_EQ(bar->tx_diamond, "200");  // only gold refreshed

  // Ids and counts may arrive as numbers or as strings. A count of "NaN" is written as 0, item 50
  // fills two texts, and the entries with id "x" and 99 must pass without an error.
  bar->ResetHasGoldExp(nlohmann::ordered_json::parse(
      R"([{"item": 51, "count": 1500}, {"item": "2", "count": "NaN"}, {"item": 50, "count": "12"},
          {"item": "x", "count": 9}, {"item": 99, "count": 1}])"));
  EXPECT_EQ(bar->tx_pijiu51, "1.5K");
  EXPECT_EQ(bar->tx_exp, "0");
  EXPECT_EQ(bar->tx_pijiu50, "12");
  EXPECT_EQ(bar->tx_pijiu50InBattle, "12");
}

}  // namespace
