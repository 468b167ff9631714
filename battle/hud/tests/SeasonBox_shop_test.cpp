/*
 * Covers the Season shop from its economy to its pointer input: prices, sales, merges, camp odds,
 * the XunHuan box, the sell zone and the camp bonuses. Most tests fill the static drag state with
 * Drag and call Sell or MergeBar directly; the two later fixtures go through the bar's drag
 * handler and then through real finger input. Dragged bar, target bar and sell flag are static
 * members of SeasonBox, so each drop has to set them afresh. Scripted random draws fix the camps
 * where a test depends on them, and a frame is run where destroyed bars must be gone before a
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SeasBarSell.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBox.h"
#include "data/LevelDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"

namespace {

using battle_flow_testing::FlowTest;
using battle_flow_testing::Holder;

// The shop with its texts, buttons and slots, in Season mode.
class SeasonShopTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    save_->levelMode = LevelMode::Season;
    // The mode is set before the battle begins, and the shop parts are filled in before the frame
    // at the end, so the shop's first update sees six Season slots and three XunHuan slots.
    Begin();
    auto* go = engine::GameObject::Create<engine::RectTransform>("SeasonBox");
    box_ = go->AddComponent<SeasonBox>();
    gm_->seasonBox = box_;
    box_->tx_remainOre = Text("tx_remainOre");
    box_->tx_buyNeedOre = Text("tx_buyNeedOre");
    box_->btn_buy = engine::GameObject::Create("btn_buy", go->transform())->AddComponent<engine::Button>();
    box_->campGrid = engine::GameObject::Create("campGrid", go->transform())->transform();
    for (int i = 0; i < 6; ++i)
      box_->points.push_back(engine::GameObject::Create("slot", box_->campGrid.get())->transform());
    for (int i = 0; i < 3; ++i)
      box_->points_xunHuan.push_back(engine::GameObject::Create("xslot", go->transform())->transform());
    Frames(1);
  }
  engine::Text* Text(const std::string& name) {
    return engine::GameObject::Create(name, box_->transform())->AddComponent<engine::Text>();
  }
  // Returns null for an empty slot; the childCount test keeps GetChild(0) from being asked for a
  // missing child.
  SeasonBar* Bar(int slot) const {
    auto& p = box_->points[static_cast<std::size_t>(slot)];
    return p->childCount() ? p->GetChild(0)->gameObject()->GetComponent<SeasonBar>() : nullptr;
  }
  // Drags a bar and drops it with the given result.
  void Drag(SeasonBar* bar, SeasonBar* target, bool overSell) {
    // Sets the statics as a drag would leave them just before the drop. Nothing happens until the
    // caller runs Sell or MergeBar.
    SeasonBox::b_dragDoing = true;
    SeasonBox::dargingBar = bar;
    SeasonBox::targetBar = target;
    SeasonBox::b_readySell = overSell;
  }
  SeasonBox* box_ = nullptr;
};

TEST_F(SeasonShopTest, PricesStarsAndOre) {
  EXPECT_EQ(box_->_remainOre, 100);
  EXPECT_EQ(box_->tx_buyNeedOre->text(), "10");
  // The flag says whether ore is taken: false adds the amount, true subtracts it. The 49 buys
  // below cost 10 * (1 + ... + 49) = 12250, well within this sum.
  box_->OreChange(100000, false);
  struct Expect {
    int buy, paid, value, star;
  };
  // Buy n costs 10 * n, and the new bar is worth the price of the buy after it: buy 19 costs 190
  // and gives a bar worth 200. The later rows also show the star rising with the buys.
  const std::vector<Expect> expects{{1, 10, 20, 0}, {4, 40, 50, 0}, {19, 190, 200, 1}, {49, 490, 500, 2}};
  std::size_t next = 0;
  for (int n = 1; n <= 49; ++n) {
    // Emptying the slots before each buy keeps the shop from filling up and puts the new bar in
    // slot 0, where the checks look.
    for (auto& slot : box_->points)
      while (slot->childCount()) engine::Object::DestroyImmediate(slot->GetChild(0)->gameObject());
    const int before = box_->_remainOre;
    box_->Buy();
    if (next < expects.size() && expects[next].buy == n) {
      EXPECT_EQ(before - box_->_remainOre, expects[next].paid) << n;
      ASSERT_NE(Bar(0), nullptr);
      EXPECT_EQ(Bar(0)->_buyMeUse, expects[next].value) << n;
      EXPECT_EQ(Bar(0)->_star, expects[next].star) << n;
      ++next;
    }
  }
  // Proves that every row was reached; a row out of order would otherwise be skipped in silence.
  EXPECT_EQ(next, expects.size());
}

TEST_F(SeasonShopTest, HundredOreBuyFourThenTheButtonGreysAndLowOreIsRefused) {
  // 10 + 20 + 30 + 40 uses up the 100 ore exactly, so the fifth buy would cost 50.
  for (int i = 0; i < 4; ++i) box_->Buy();
  EXPECT_EQ(box_->_remainOre, 0);
  EXPECT_EQ(box_->SlotBars().size(), 4u);
  EXPECT_FALSE(box_->btn_buy->interactable());
  box_->OreChange(5, false);
  box_->Buy();
  EXPECT_EQ(box_->_remainOre, 5) << "ore 5 below the price 50: refused";
  EXPECT_EQ(box_->SlotBars().size(), 4u);
  // 1005 ore pays for buys five and six at 50 and 60, which fill the six slots. The seventh is
  // refused for want of space, not of ore.
  box_->OreChange(1000, false);
  EXPECT_TRUE(box_->btn_buy->interactable());
  box_->Buy();
  box_->Buy();
  const int ore = box_->_remainOre;
  box_->Buy();
  EXPECT_EQ(box_->_remainOre, ore) << "full: unpaid";
  EXPECT_TRUE(Log().Contains("已满"));
  EXPECT_EQ(box_->CreatBossEquip(), nullptr) << "no boss bar when full";
  box_->OreChange(100000, true);
  EXPECT_EQ(box_->_remainOre, 0) << "never below 0";
}

TEST_F(SeasonShopTest, SellingGivesHalfAndMakesTheCampRarer) {
  box_->Buy();
  SeasonBar* bar = Bar(0);
  const int camp = bar->_campID;
  Drag(bar, nullptr, true);
  // The bar cost 10 but is worth 20, and a sale pays half its worth. That brings the ore from 90
  // back to 100.
  EXPECT_EQ(SeasonBox::SellOre(), 10);
  box_->Sell(engine::Vector3(0, 0, 0));
  EXPECT_EQ(box_->_remainOre, 100);
  Frames(1);
  EXPECT_EQ(Bar(0), nullptr);
  EXPECT_EQ(SeasonBox::dargingBar.get(), nullptr);
  EXPECT_EQ(*box_->dic_Camp_RemoveInt.Find(camp), 1);

  // Each sale of a camp adds 8 % to the chance that a draw of it is thrown away, so three sales
  // make 24 %.
  box_->dic_Camp_RemoveInt[1] = 3;  // 24 %
  struct Case {
    std::uint32_t roll;
    bool kept;
  };
  for (const Case c : {Case{23, false}, Case{24, true}}) {
    // The first draw picks camp 1 and the second is the roll against 24: 23 rejects the camp, 24
    // keeps it. After a rejection the third draw picks among camps 0, 2 and 3, and index 0 gives
    // camp 0.
    engine::Random::source().ScriptDrawsForTesting({1, c.roll, 0});
    const int got = box_->RandomCampID();
    EXPECT_EQ(got == 1, c.kept) << c.roll;
    if (!c.kept) EXPECT_EQ(got, 0) << "the first of the other three";
  }
}

TEST_F(SeasonShopTest, SalesRefusedOverABarOrOffTheZone) {
  box_->Buy();
  box_->Buy();
  // Two buys leave 100 - 10 - 20 = 70 ore. Here the zone flag is set but a target bar is too, so
  // Sell pays nothing and clears the flag.
  Drag(Bar(0), Bar(1), true);
  box_->Sell(engine::Vector3(0, 0, 0));
  EXPECT_EQ(box_->_remainOre, 70) << "a target bar blocks the sale";
  EXPECT_FALSE(SeasonBox::b_readySell);
  Drag(Bar(0), nullptr, false);
  box_->Sell(engine::Vector3(0, 0, 0));
  EXPECT_EQ(box_->_remainOre, 70);
}

TEST_F(SeasonShopTest, MergesInTheShop) {
  // One draw per buy, both giving camp 0, so the two bars are sure to match.
  engine::Random::source().ScriptDrawsForTesting({0, 0});
  box_->Buy();
  box_->Buy();
  SeasonBar* a = Bar(0);
  SeasonBar* b = Bar(1);
  ASSERT_EQ(a->_campID, 0);
  ASSERT_EQ(b->_campID, 0);
  Drag(a, b, false);
  box_->MergeBar();
  Frames(1);
  EXPECT_EQ(Bar(0), nullptr);
  ASSERT_NE(Bar(1), nullptr);
  EXPECT_EQ(Bar(1)->_star, 1);
  EXPECT_EQ(Bar(1)->_buyMeUse, 50);

  struct Case {
    const char* what;
    int camp, star, targetStar;
  };
  // The target stays camp 0 throughout while its star is overwritten for each case. The first pair
  // matches in camp and star and is still refused, because the shop does not merge past star 5.
  for (const Case c : {Case{"star 5", 0, 5, 5}, Case{"other camp", 1, 1, 1}, Case{"other star", 0, 0, 1}}) {
    SeasonBar* target = Bar(1);
    target->_star = c.targetStar;
    SeasonBar* dragged = box_->CreatBar_2(box_->points[2].get(), c.camp, c.star);
    Drag(dragged, target, false);
    box_->MergeBar();
    Frames(1);
    EXPECT_EQ(target->_star, c.targetStar) << c.what;
    EXPECT_NE(Bar(2), nullptr) << c.what;
    // Frees slot 2 for the next case, since a refused bar stays where it was.
    engine::Object::DestroyImmediate(dragged->gameObject());
  }
  // Without a target MergeBar logs and still clears dargingBar, so a failed drop leaves no stale
  // bar for the next one.
  Drag(Bar(1), nullptr, false);
  box_->MergeBar();
  EXPECT_TRUE(Log().Contains("dargingBar是NULL 无法合并"));
  EXPECT_EQ(SeasonBox::dargingBar.get(), nullptr);
}

// The merged bar, not the dragged one, gets the merge effect (fourth of the list).
TEST_F(SeasonShopTest, AMergePlaysTheMergeEffectOnTheTarget) {
  const char* kBuilder = "test.seasoneffect";
  // The registry outlasts a single test, so the builder is added just once.
  if (!engine::Templates::Has(kBuilder))
    engine::Templates::Register(kBuilder, [](const engine::Template& tmpl, engine::Transform* parent) {
      return engine::GameObject::Create(tmpl.name, parent);
    });
  auto* effects = engine::GameObject::Create("UIEffectManager")->AddComponent<UIEffectManager>();
  effects->uiEffects.resize(5);
  // Each template carries its index in its name, so the name of the spawned child tells which
  // entry was played.
  for (int i = 0; i < 5; ++i)
    effects->uiEffects[static_cast<std::size_t>(i)] = engine::Templates::Make("EF_" + std::to_string(i), kBuilder);
  Frames(1);
  // Lists the names of a bar's direct children; effects are spawned there, and a fresh bar has
  // none.
  auto effectsUnder = [](SeasonBar* bar) {
    std::vector<std::string> names;
    for (engine::Transform* t : bar->transform()->children()) names.push_back(t->gameObject()->name());
    return names;
  };
  SeasonBar* a = box_->CreatBar_2(box_->points[0].get(), 0, 0);
  SeasonBar* b = box_->CreatBar_2(box_->points[1].get(), 0, 0);
  SeasonBar* other = box_->CreatBar_2(box_->points[2].get(), 1, 0);
  Drag(a, other, false);
  box_->MergeBar();
  EXPECT_TRUE(effectsUnder(other).empty()) << "no merge, no effect";
  Drag(a, b, false);
  box_->MergeBar();
  EXPECT_EQ(effectsUnder(b), (std::vector<std::string>{"EF_4(Clone)"}));
  EXPECT_EQ(b->_star, 1);
}

TEST_F(SeasonShopTest, GreyCheckKeepsOnlyMergeableBarsInColour) {
  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  // Greying works by putting this material on the bar's image, so it must exist before
  // CheckCampBarGray runs. A null material on the image means full colour.
  ui->imageGrayMaterial = std::make_shared<engine::Material>();
  SeasonBar* a = box_->CreatBar_2(box_->points[0].get(), 0, 0);
  SeasonBar* b = box_->CreatBar_2(box_->points[1].get(), 0, 0);
  SeasonBar* c = box_->CreatBar_2(box_->points[2].get(), 2, 0);
  // Bar b shares camp 0 and star 0 with the dragged bar and keeps its colour, while c is camp 2
  // and turns grey. With no dragged bar the check gives c its colour back.
  Drag(a, nullptr, false);
  box_->CheckCampBarGray();
  auto gray = [](SeasonBar* bar) { return bar->gameObject()->GetComponent<engine::Image>()->material != nullptr; };
  EXPECT_FALSE(gray(b));
  EXPECT_TRUE(gray(c));
  SeasonBox::dargingBar = nullptr;
  box_->CheckCampBarGray();
  EXPECT_FALSE(gray(c));
}

TEST_F(SeasonShopTest, XunHuanBox) {
  save_->levelMode = LevelMode::XunHuan;
  std::vector<LevelDataClass> rows(3);
  rows[1].barID = "0|0=1|0=2|0";
  save_->_xunhuanSelectBattleLine = 0;
  save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(rows);
  box_->CreatXunHuanBar();
  EXPECT_EQ(box_->SlotBars(true).size(), 0u) << "none before 1|40009";
  save_->dic_levelOpen["1|40009"] = 1;
  struct Case {
    std::string barID;
    std::vector<std::pair<int, int>> bars;
    std::size_t logs;
  };
  // An empty barID falls back to the scripted draws 3, 1 and 0 as camps at star 0. A malformed
  // entry is skipped with one log line and the rest still appear: "0|0=x=2|1" gives two bars. In
  // the last case 7|2 comes out as camp 3 with its star 2, and -1|0 is skipped.
  for (const Case& c : {Case{"0|0=1|0=2|0", {{0, 0}, {1, 0}, {2, 0}}, 0}, Case{"", {{3, 0}, {1, 0}, {0, 0}}, 0},
                        Case{"0|0=x=2|1", {{0, 0}, {2, 1}}, 1}, Case{"7|2=-1|0", {{3, 2}}, 1}}) {
    (*save_->dataLevelXunHuanM->Table->Rows)[1].barID = c.barID;
    engine::Random::source().ScriptDrawsForTesting({3, 1, 0});
    // The log keeps the lines of earlier cases, so the difference is counted rather than the
    // total.
    const std::size_t before = Log().Count("XunHuan bar entry skipped");
    // A refill replaces the bars of the case before. The frame after it lets the old ones go, so
    // the count is that of the new entries alone.
    box_->CreatXunHuanBar();
    Frames(1);
    const auto bars = box_->SlotBars(true);
    ASSERT_EQ(bars.size(), c.bars.size()) << c.barID;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_EQ(bars[i]->_campID, c.bars[i].first) << c.barID;
      EXPECT_EQ(bars[i]->_star, c.bars[i].second) << c.barID;
    }
    EXPECT_EQ(Log().Count("XunHuan bar entry skipped") - before, c.logs) << c.barID;
  }
  // The last case left one bar, so this buy makes two in the box and none in the Season slots.
  box_->Buy();
  EXPECT_EQ(box_->SlotBars(true).size(), 2u) << "XunHuan buys go to the box";
  EXPECT_TRUE(box_->SlotBars().empty());
}

TEST_F(SeasonShopTest, SellZoneTextFollowsTheDrag) {
  auto* zone = engine::GameObject::Create("sell")->AddComponent<SeasBarSell>();
  engine::GameObject::Create("tx", zone->transform())->AddComponent<engine::Text>();
  Frames(1);
  box_->Buy();
  Drag(Bar(0), nullptr, false);
  // The zone offers what SellOre would pay for the dragged bar: half of 20, shown as "+10".
  SeasBarSell::ShowSell();
  EXPECT_EQ(SeasBarSell::tx_sell->text(), "+10");
  engine::PointerEventData e;
  zone->OnPointerEnter(e);
  EXPECT_TRUE(SeasonBox::b_readySell);
  zone->OnPointerExit(e);
  EXPECT_FALSE(SeasonBox::b_readySell);
  SeasBarSell::ClearSell();
  EXPECT_EQ(SeasBarSell::tx_sell->text(), "");
  // Entering the zone arms a sale just while a drag is running, so a finger passing over it later
  // cannot leave b_readySell set.
  SeasonBox::b_dragDoing = false;
  zone->OnPointerEnter(e);
  EXPECT_FALSE(SeasonBox::b_readySell) << "outside a drag nothing";
}

TEST_F(SeasonShopTest, CampBonusCurves) {
  struct Case {
    int quality, level, star;
    float bonus;
  };
  // The cases list quality first, but both functions take level or star first and then quality.
  // All are ints, so a swapped pair would still compile. The bonus is a fraction: 6.75 means +675
  // %.
  for (const Case c : {Case{3, 150, 4, 6.75f}, Case{1, 450, 5, 2.45f}, Case{2, 200, 3, 2.1f}, Case{3, 300, 6, 13.5f},
                       Case{3, 400, 7, 7 + 13}, Case{2, 100, 7, 0.3f + 4}, Case{0, 50, 0, 0.05f}})
    EXPECT_NEAR(SeasonBox::LevelGetBarAtt_DamageAndHp(c.level, c.quality) +
                    SeasonBox::StarGetBarAtt_DamageAndHp(c.star, c.quality),
                c.bonus, 1e-4f)
        << c.quality << " " << c.level << " " << c.star;
}

TEST_F(SeasonShopTest, CampBonusOfAllOwnedHeroes) {
  std::vector<TankDataClass> heroes(3);
  heroes[0].camp = Camp::C, heroes[0].quality = static_cast<Quality>(3);
  heroes[1].camp = Camp::A, heroes[1].quality = static_cast<Quality>(1);
  heroes[2].camp = Camp::A, heroes[2].quality = static_cast<Quality>(1);
  save_->dataTankM = Holder<TankDataClassObject>(heroes);
  save_->haveChList = {0, 1, 2};
  save_->dic_ChKey_Level[0] = 150;
  save_->dic_ChKey_Star[0] = 4;
  // A hero without a star entry counts as star 1. Level 100 and star 1 at quality 1 add up to 0.1
  // + 0.2 = 0.3, and the two camp A heroes together give 0.6.
  save_->dic_ChKey_Level[1] = 100;  // no star entry: star 1
  save_->dic_ChKey_Level[2] = 100;
  // ResetBarAtt writes one text per camp in both lists, so each needs four entries. Camp 1 has no
  // owned hero and shows "+0%".
  for (int camp = 0; camp < 4; ++camp) {
    box_->tx_percents.push_back(Text("p"));
    box_->tx_percents_inMp.push_back(Text("q"));
  }
  box_->ResetBarAtt();
  EXPECT_NEAR(*gm_->dic_barAtt_LevelFloat[2].Find("hpUp"), 6.75f, 1e-4f);
  EXPECT_NEAR(*gm_->dic_barAtt_LevelFloat[2].Find("damageUp"), 6.75f, 1e-4f);
  EXPECT_NEAR(*gm_->dic_barAtt_LevelFloat[0].Find("damageUp"), 2 * (0.1f + 0.2f), 1e-4f) << "two heroes add up";
  EXPECT_EQ(box_->tx_percents[2]->text(), "+675%");
  EXPECT_EQ(box_->tx_percents_inMp[2]->text(), "+675%");
  EXPECT_EQ(box_->tx_percents[1]->text(), "+0%");

  // Outside Season the factors drop to 0 so that they do not reach other battles, but the texts
  // are left alone.
  save_->levelMode = LevelMode::Normal;
  box_->ResetBarAtt();
  for (int camp = 0; camp < 4; ++camp) EXPECT_EQ(*gm_->dic_barAtt_LevelFloat[camp].Find("hpUp"), 0);
  EXPECT_EQ(box_->tx_percents[2]->text(), "+675%") << "texts kept outside Season";
}

}  // namespace

namespace {

// Drags through the bar's handler with the shop's drag picture.
class SeasonDragTest : public SeasonShopTest {
 protected:
  void SetUp() override {
    SeasonShopTest::SetUp();
    // The drag picture has to exist before a drag begins. The two buys leave bars in slots 0 and 1
    // and 70 ore.
    box_->dragCach = engine::GameObject::Create<engine::RectTransform>("dragCach", box_->transform());
    box_->Buy();
    box_->Buy();
  }
  // Builds the event a finger would send; the object under it is what OnBeginDrag tests for the
  // bar tag.
  static engine::PointerEventData Finger(int id, engine::GameObject* under) {
    engine::PointerEventData e;
    e.pointerId = id;
    e.pointerCurrentRaycast.gameObject = under;
    return e;
  }
  // The slot must hold a bar, since Bar returns null for an empty one.
  SeasonBarDrag* DragOf(int slot) const { return Bar(slot)->gameObject()->GetComponent<SeasonBarDrag>(); }
};

TEST_F(SeasonDragTest, OneDragAtATimeFromATaggedBarOnly) {
  engine::GameObject* bar = Bar(0)->gameObject();
  auto untagged = Finger(0, bar);
  DragOf(0)->OnBeginDrag(untagged);
  EXPECT_FALSE(SeasonBox::b_dragDoing) << "no tag: no drag";
  bar->tag = SeasonBarDrag::kBarTag;
  Bar(1)->gameObject()->tag = SeasonBarDrag::kBarTag;
  auto first = Finger(0, bar);
  DragOf(0)->OnBeginDrag(first);
  ASSERT_TRUE(SeasonBox::b_dragDoing);
  EXPECT_EQ(SeasonBox::dargingBar.get(), Bar(0));
  // The second finger runs a whole drag on the other bar while the first is still down. Its end
  // must not finish the first finger's drag or change the dragged bar.
  auto second = Finger(1, Bar(1)->gameObject());
  DragOf(1)->OnBeginDrag(second);
  DragOf(1)->OnDrag(second);
  DragOf(1)->OnEndDrag(second);
  EXPECT_TRUE(SeasonBox::b_dragDoing) << "a second finger changes nothing";
  EXPECT_EQ(SeasonBox::dargingBar.get(), Bar(0));

  // Entering the other bar makes it the target; the drop merges when it can.
  engine::PointerEventData over;
  Bar(1)->OnPointerEnter(over);
  EXPECT_EQ(SeasonBox::targetBar.get(), Bar(1));
  Bar(1)->OnPointerExit(over);
  EXPECT_EQ(SeasonBox::targetBar.get(), nullptr);
  // The target was cleared on leaving the other bar, so this drop has neither target nor sell
  // zone. The drag picture still goes back under the shop, at scale 0.
  DragOf(0)->OnEndDrag(first);
  EXPECT_FALSE(SeasonBox::b_dragDoing);
  EXPECT_EQ(SeasonBox::dargingBar.get(), nullptr);
  EXPECT_EQ(box_->SlotBars().size(), 2u) << "an empty-field drop changes nothing";
  EXPECT_EQ(box_->dragCach->transform()->parent(), box_->transform());
  EXPECT_EQ(box_->dragCach->transform()->localScale.x, 0);
}

TEST_F(SeasonDragTest, DropOnTheSellZoneSells) {
  engine::GameObject* bar = Bar(0)->gameObject();
  bar->tag = SeasonBarDrag::kBarTag;
  auto finger = Finger(0, bar);
  DragOf(0)->OnBeginDrag(finger);
  // Set by hand in place of entering the zone; OnEndDrag then makes the sale itself and clears the
  // flag. 70 ore plus half of 20 gives 80.
  SeasonBox::b_readySell = true;
  DragOf(0)->OnEndDrag(finger);
  Frames(1);
  EXPECT_EQ(box_->_remainOre, 70 + 10);
  EXPECT_EQ(box_->SlotBars().size(), 1u);
  EXPECT_FALSE(SeasonBox::b_readySell);
}

}  // namespace

namespace {

// A XunHuan box bar dragged by a finger through the engine's pointer events.
class XunHuanBarDragTest : public SeasonShopTest {
 protected:
  void SetUp() override {
    SeasonShopTest::SetUp();
    save_->levelMode = LevelMode::XunHuan;
    save_->dic_levelOpen["1|40009"] = 1;
    std::vector<LevelDataClass> rows(3);
    rows[1].barID = "0|0=1|0=2|0";
    save_->_xunhuanSelectBattleLine = 0;
    save_->dataLevelXunHuanM = Holder<LevelDataClassObject>(rows);
    // At 800 x 600 the centre is (400, 300), the point where Touchable puts the bar and DragFrom
    // presses.
    engine::Screen::SetResolution(800, 600);
    box_->gameObject()->AddComponent<engine::Canvas>();
    box_->dragCach = engine::GameObject::Create<engine::RectTransform>("dragCach", box_->transform());
    box_->CreatXunHuanBar();
    Frames(1);
  }
  // The first box bar, made the one target a finger takes at the screen's centre.
  SeasonBar* Touchable() {
    const auto bars = box_->SlotBars(true);
    // The other bars are moved far off the screen so that the press can hit no bar but the chosen
    // one.
    for (SeasonBar* other : bars) other->transform()->SetPosition({-5000, -5000, 0});
    SeasonBar* bar = bars.front();
    bar->gameObject()->tag = SeasonBarDrag::kBarTag;
    // The pointer raycast finds graphics, so a bar without an image could not be touched.
    if (!bar->GetComponent<engine::Image>()) bar->gameObject()->AddComponent<engine::Image>();
    auto* rect = static_cast<engine::RectTransform*>(bar->transform());
    rect->SetSizeDelta({100, 100});
    rect->SetPosition({400, 300, 0});
    return bar;
  }
  static void DragFrom(int finger) {
    // Press and move fall in separate frames, so the engine first sees a press on the bar and then
    // a movement of 40 pixels that turns it into a drag.
    engine::InputFeed::FingerDown(finger, {400, 300});
    Frames(1);
    engine::InputFeed::FingerMove(finger, {440, 300});
    Frames(1);
  }
};

TEST_F(XunHuanBarDragTest, ABarTheBoxRefillDestroysMidDragEndsTheDrag) {
  SeasonBar* first = Touchable();
  DragFrom(0);
  ASSERT_TRUE(SeasonBox::b_dragDoing);
  ASSERT_EQ(SeasonBox::dargingBar.get(), first);
  // The refill destroys the bar under the finger, so no normal drop can follow. The drag state
  // must be reset anyway, or b_dragDoing would stay true and block later drags.
  box_->CreatXunHuanBar();  // the refill of a new loop step
  Frames(1);
  EXPECT_FALSE(SeasonBox::b_dragDoing) << "the drag ended with its bar";
  EXPECT_FALSE(SeasonBox::dargingBar);
  EXPECT_EQ(box_->dragCach->transform()->parent(), box_->transform());
  EXPECT_EQ(box_->dragCach->transform()->localScale.x, 0);
  EXPECT_EQ(box_->SlotBars(true).size(), 3u) << "nothing merged or sold";
  // Finger 0 is lifted after its bar is gone, which ends the old press before a second finger
  // starts on a new bar.
  engine::InputFeed::FingerUp(0);
  Frames(1);

  // The refill made new bars, so one has to be tagged and placed again before it can be touched.
  SeasonBar* next = Touchable();
  DragFrom(1);
  EXPECT_TRUE(SeasonBox::b_dragDoing) << "the next drag is taken";
  EXPECT_EQ(SeasonBox::dargingBar.get(), next);
  engine::InputFeed::FingerUp(1);
  Frames(1);
  EXPECT_FALSE(SeasonBox::b_dragDoing);
}

}  // namespace
