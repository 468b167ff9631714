/*
 * Checks how shop bars get onto a hero, merge there, change its hp and come back to the shop. A
 * test puts a bar in a slot, names it and the hero in the statics dargingBar and targetTank, and
 * calls Equip; the result is read from the hero's barList and from the slots. The last test
 * reaches the same result through the drag handler, with a touch projected through the battle
 * camera. Destroyed bars may linger until the end of the frame, so a frame is run before slots are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

using heroes_testing::HeroTest;
using Bars = std::vector<std::pair<int, int>>;

// Heroes of the demo content and a Season shop of three slots.
class SeasonEquipTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    save_->levelMode = LevelMode::Season;
    // UIManager::uiManager is shared, so a hub is made when none exists. Its prompt template is
    // what lets PromptSays find refusals as "Prompt(Clone)" objects.
    if (!UIManager::uiManager) {
      auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    }
    box_ = gm_->seasonBox.get();
    ASSERT_NE(box_, nullptr);
    // The loop ends because DestroyImmediate lowers childCount at once; a destroy deferred to the
    // end of the frame would leave it spinning.
    for (auto& slot : box_->points)
      while (slot && slot->childCount()) engine::Object::DestroyImmediate(slot->GetChild(0)->gameObject());
    box_->points.clear();
    for (int i = 0; i < 3; ++i)
      box_->points.push_back(engine::GameObject::Create("slot", box_->transform())->transform());
    hero_ = Hero(kLine);
    ASSERT_NE(hero_, nullptr);
    // Equip refuses a hero without an hp slider, so the slider has to be there before any test
    // drops a bar.
    hero_->ResetSlider();
    ASSERT_TRUE(hero_->hpSlider);
    // The hero is listed once, even if the base fixture has already added it.
    if (std::find(GameManager::list_CreatOverTanks.begin(), GameManager::list_CreatOverTanks.end(), hero_) ==
        GameManager::list_CreatOverTanks.end())
      GameManager::list_CreatOverTanks.push_back(hero_);
  }
  static constexpr int kLine = 0;

  SeasonBar* Shop(int camp, int star, int slot = 0) { return box_->CreatBar_2(box_->points[slot].get(), camp, star); }
  // Drops a shop bar of that camp and star on the hero.
  void EquipOn(TankAI* hero, int camp, int star) {
    // The drop starts from slot 2, so a refused bar can be found there afterwards.
    SeasonBox::dargingBar = Shop(camp, star, 2);
    SeasonBox::targetTank = hero->transform();
    box_->Equip();
    Frames(1);
  }
  static Bars Of(const TankAI* hero) {
    Bars out;
    for (const auto& b : hero->barList) out.emplace_back(b->_campID, b->_star);
    return out;
  }
  // Searches every live object for an exact text, inactive children included. Prompts of earlier
  // cases count too, so a text should be looked up where it could not have appeared before.
  static bool PromptSays(const std::string& text) {
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (go->name() == "Prompt(Clone)")
        if (auto* t = go->GetComponentInChildren<engine::TextBase>(true); t && t->text() == text) return true;
    return false;
  }
  SeasonBox* box_ = nullptr;
  TankAI* hero_ = nullptr;
};

TEST_F(SeasonEquipTest, EquipsMergeOnTheHero) {
  struct Case {
    const char* what;
    Bars before;
    std::pair<int, int> dropped;
    Bars after;
    bool kept;
  };
  // Pairs are camp and star. In the third case the dropped A1 meets A1 and makes A2, which meets
  // the A2 already worn and makes A3, so two bars and a drop end as one. Star 5 still merges on a
  // hero, whereas MergeBar refuses it in the shop.
  const std::vector<Case> cases{
      {"merge into C1", {{0, 1}, {2, 0}, {3, 2}}, {2, 0}, {{0, 1}, {2, 1}, {3, 2}}, false},
      {"full: refused", {{0, 1}, {2, 0}, {3, 2}}, {1, 0}, {{0, 1}, {2, 0}, {3, 2}}, true},
      {"A1 into A2 into A3", {{0, 1}, {0, 2}}, {0, 1}, {{0, 3}}, false},
      {"A5 + A5 has its row", {{0, 5}}, {0, 5}, {{0, 6}}, false},
      {"a new bar", {}, {1, 2}, {{1, 2}}, false},
  };
  for (const Case& c : cases) {
    box_->ClearTankBar();
    // The starting bars go through Equip as well, so a before list must not hold two bars that
    // would merge with each other.
    for (auto [camp, star] : c.before) EquipOn(hero_, camp, star);
    ASSERT_EQ(Of(hero_), c.before) << c.what;
    EquipOn(hero_, c.dropped.first, c.dropped.second);
    EXPECT_EQ(Of(hero_), c.after) << c.what;
    EXPECT_EQ(box_->points[2]->childCount() == 1, c.kept) << c.what;
    if (c.kept) {
      EXPECT_TRUE(PromptSays(UIManager::ReplaceF1(LG::St("L_zuiduozhuangbeif1"), "3"))) << c.what;
      // The refused bar is removed so that slot 2 is free for the next case.
      engine::Object::DestroyImmediate(box_->points[2]->GetChild(0)->gameObject());
    }
    for (const auto& b : hero_->barList) {
      EXPECT_TRUE(b->b_equip);
      EXPECT_EQ(b->transform()->parent()->gameObject()->name(), "buffGrid");
    }
    EXPECT_EQ(SeasonBox::dargingBar.get(), nullptr);
  }
  EXPECT_TRUE(SeasonBox::EquipRow(0, 6).has_value()) << "the demo rows go to star 7";
}

TEST_F(SeasonEquipTest, BarsRaiseTheHeroAndHeroesWithoutHpBarKeepTheBar) {
  const float hp = hero_->_allhp;
  EquipOn(hero_, 1, 0);
  EXPECT_GT(hero_->_allhp, hp) << "camp B raises hp";
  box_->ClearTankBar();
  EXPECT_FLOAT_EQ(hero_->_allhp, hp);

  engine::Object::DestroyImmediate(hero_->hpSlider->gameObject());
  // The reference is cleared as well as the object destroyed, so Equip meets a plain null slider
  // and takes its logging path.
  hero_->hpSlider = nullptr;
  SeasonBox::dargingBar = Shop(0, 0);
  SeasonBox::targetTank = hero_->transform();
  box_->Equip();
  Frames(1);
  EXPECT_TRUE(hero_->barList.empty());
  EXPECT_EQ(box_->points[0]->childCount(), 1) << "the dragged bar stays";
  EXPECT_TRUE(Log().Contains("tankAI.hpSlider == null"));
}

TEST_F(SeasonEquipTest, UnequipAndLeavingTheCell) {
  for (auto [camp, star] : Bars{{0, 0}, {1, 0}, {2, 0}}) EquipOn(hero_, camp, star);
  const float hpWith = hero_->_allhp;
  // UnEquip takes just an index into barList; the hero comes from the cell held in touchMapCube.
  // Index 1 is the camp 1 bar, which lands in the empty slot 0.
  gm_->touchMapCube = hero_->myMapCube;
  box_->UnEquip(1);
  Frames(1);
  EXPECT_EQ(Of(hero_), (Bars{{0, 0}, {2, 0}}));
  SeasonBar* back = box_->SlotBars()[0];
  EXPECT_EQ(back->_campID, 1);
  EXPECT_FALSE(back->b_equip);
  EXPECT_LT(hero_->_allhp, hpWith) << "recomputed";

  // With the returned bar in slot 0, these two fill the shop, so the next UnEquip has nowhere to
  // put its bar and must leave it on the hero.
  Shop(3, 0, 1);
  Shop(3, 0, 2);
  box_->UnEquip(0);
  EXPECT_TRUE(PromptSays(LG::St("L_tip_bagfull")));
  EXPECT_EQ(hero_->barList.size(), 2u) << "kept";

  EquipOn(hero_, 1, 1);  // slot 2 is taken again for the drop and freed by it
  ASSERT_EQ(hero_->barList.size(), 3u);
  // Removes the camp 3 bar and leaves one free slot out of three. When the hero leaves its cell
  // with three bars, one goes back there and the other two are lost.
  engine::Object::DestroyImmediate(box_->points[2]->GetChild(0)->gameObject());
  // Held as a Ref because the grid may be destroyed along with the hero; the check below accepts
  // either a dead grid or an empty one.
  engine::Ref<engine::GameObject> grid = UIManager::GetChild(hero_->hpSlider->transform(), "buffGrid")->gameObject();
  hero_->myMapCube->DestroyTank(true, false, false);
  Frames(1);
  EXPECT_TRUE(hero_->barList.empty()) << "one back, two gone";
  EXPECT_EQ(box_->points[2]->childCount(), 1);
  EXPECT_TRUE(!grid || grid->GetComponentsInChildren<SeasonBar>(true).empty()) << "copies gone";
  for (SeasonBar* bar : box_->SlotBars()) EXPECT_FALSE(bar->b_equip);
}

TEST_F(SeasonEquipTest, MergeInTheShopPlaysItsSound) {
  SeasonBar* a = Shop(0, 0, 0);
  SeasonBar* b = Shop(0, 0, 1);
  a->_buyMeUse = 20;
  b->_buyMeUse = 30;
  // The target survives and takes the sum of both values, 20 + 30 = 50, and one more star.
  SeasonBox::dargingBar = a;
  SeasonBox::targetBar = b;
  box_->MergeBar();
  EXPECT_EQ(b->_star, 1);
  EXPECT_EQ(b->_buyMeUse, 50);
  EXPECT_EQ(Plays("gui_12"), 1);
}

}  // namespace

namespace {

// A bar dropped where the first touch meets the hero through the battle camera
// is equipped; the same drop on empty field merges nothing and equips nothing.
TEST_F(SeasonEquipTest, ADropEquipsTheHeroUnderTheFirstTouch) {
  box_->gameObject()->SetActive(true);  // its start hands the drop its actions
  Frames(1);
  if (!gm_->mainCamera) {
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->transform()->SetPosition(hero_->transform()->position() + engine::Vector3(0, 12, -12));
    eye->transform()->LookAt(hero_->transform());
    gm_->mainCamera = eye->AddComponent<engine::Camera>();
  }
  EXPECT_FALSE(SeasonBarDrag::B_TouchRole()) << "no touch, no hero";
  // Projecting the hero's position gives the screen point where a touch ray hits it, so the test
  // does not depend on the resolution.
  const engine::Vector3 at = gm_->mainCamera->WorldToScreenPoint(hero_->transform()->position());
  struct Case {
    const char* what;
    engine::Vector2 touch;
    std::size_t equipped;
  };
  // The empty field comes first so that the hero still has no bar when it is checked; the second
  // drop then brings barList to 1 and the shop to 0.
  for (const Case& c : {Case{"empty field", engine::Vector2{1, 1}, 0}, Case{"the hero", engine::Vector2{at.x, at.y}, 1}}) {
    SeasonBox::targetTank = nullptr;
    // The finger must be down before OnEndDrag and lifted after it, since the drop looks for a
    // hero under the first touch. The frame makes the touch visible to the input.
    engine::InputFeed::FingerDown(0, c.touch);
    Frames(1);
    SeasonBar* bar = Shop(1, 0, 0);
    ASSERT_EQ(bar->gameObject()->tag, SeasonBarDrag::kBarTag);
    engine::PointerEventData e;
    e.pointerId = 0;
    e.pointerCurrentRaycast.gameObject = bar->gameObject();
    auto* drag = bar->gameObject()->GetComponent<SeasonBarDrag>();
    drag->OnBeginDrag(e);
    ASSERT_EQ(SeasonBox::dargingBar.get(), bar) << c.what;
    drag->OnEndDrag(e);
    engine::InputFeed::FingerUp(0);
    Frames(2);
    EXPECT_EQ(hero_->barList.size(), c.equipped) << c.what;
    EXPECT_EQ(SeasonBox::targetTank.get(), c.equipped ? hero_->transform() : nullptr) << c.what;
    EXPECT_EQ(box_->SlotBars().size(), 1u - c.equipped) << c.what;
    EXPECT_FALSE(SeasonBox::b_dragDoing);
    for (SeasonBar* left : box_->SlotBars()) engine::Object::DestroyImmediate(left->gameObject());
  }
}

}  // namespace
