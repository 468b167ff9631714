/*
 * Checks how the shop's tabs are laid out and how a search scrolls to a card, on bare rects made
 * for the purpose. Each grid hangs under a view of its own, because the layout parks the view, the
 * grid's parent, and resizes the grid itself. The first test switches to portrait and back; the
 * second starts a search and steps frames, since scrolling goes on after the call returns.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "store/UI_HeroStore.h"
#include "store/UI_Store.h"
#include "store/UI_StoreLayoutSet.h"
#include "ui/UIManager.h"
#include "engine/core/Engine.h"

namespace {

class StoreLayoutTest : public engine::testing::EngineTest {};

engine::RectTransform* Rect(const char* name, engine::Transform* parent) {
  return static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
}

TEST_F(StoreLayoutTest, PanelsMoveToTheOrientationsGridAndTheOtherIsParked) {
  engine::Screen::SetResolution(900, 1600);
  auto* layout = engine::GameObject::Create("Store")->AddComponent<UI_StoreLayoutSet>();
  auto* pt = Rect("pt", Rect("ptView", nullptr));
  auto* ls = Rect("ls", Rect("lsView", nullptr));
  layout->pt_gird = pt;
  layout->ls_gird = ls;
  layout->pt_fist_sizeDelta = {1, 2};
  layout->pt_other_sizeDelta = {3, 4};
  for (int i = 0; i < 4; ++i) layout->childs.emplace_back(Rect("tab", ls));
  // The inactive fourth tab is moved like the others but adds no length: the landscape width is 3
  // * 360 = 1080, not 1440.
  layout->childs[3]->gameObject()->SetActive(false);
  layout->SetMyLayoutAndScale(true);
  for (auto& c : layout->childs) EXPECT_EQ(c->parent(), pt);
  EXPECT_FLOAT_EQ(layout->childs[1]->localScale.x, 2.7f);
  EXPECT_EQ(static_cast<engine::RectTransform*>(layout->childs[0].get())->sizeDelta().x, 1);
  EXPECT_EQ(static_cast<engine::RectTransform*>(layout->childs[2].get())->sizeDelta().y, 4);
  // Three active tabs on a 9:16 screen.
  EXPECT_NEAR(pt->sizeDelta().y, 2920, 0.01);
  EXPECT_EQ(ls->parent()->localPosition.x, UI_StoreLayoutSet::kAside);
  EXPECT_EQ(pt->parent()->localPosition.x, 0);
  layout->SetMyLayoutAndScale(false);
  EXPECT_EQ(layout->childs[0]->parent(), ls);
  EXPECT_FLOAT_EQ(layout->childs[0]->localScale.x, 1);
  EXPECT_EQ(ls->sizeDelta().x, 3 * 360);
  EXPECT_EQ(pt->parent()->localPosition.x, UI_StoreLayoutSet::kAside);
}

TEST_F(StoreLayoutTest, FindingAKindScrollsItsFirstCardIntoView) {
  // Landscape makes ls_gird the grid that the search scrolls.
  UIManager::b_saveFlipIsPortrait = false;
  auto* store = engine::GameObject::Create("UI_Store")->AddComponent<UI_Store>();
  auto* layout = store->gameObject()->AddComponent<UI_StoreLayoutSet>();
  auto* ls = Rect("ls", Rect("lsView", nullptr));
  ls->SetSizeDelta({1000, 10});
  layout->ls_gird = ls;
  layout->pt_gird = Rect("pt", Rect("ptView", nullptr));
  auto* card = engine::GameObject::Create("pack", ls)->AddComponent<UI_StoreHead>();
  card->typeName = "giftPack";
  card->transform()->localPosition.x = 500;
  store->oterHeadList.emplace_back(card);
  // A leftover offset, so that the reset to 0 before the scroll can be seen.
  ls->SetAnchoredPosition({-300, 0});
  layout->FindToStoreHead("giftPack");
  EXPECT_EQ(ls->anchoredPosition().x, 0);  // from the start
  engine::Engine::Get().StepFrames(20);
  EXPECT_LE(card->transform()->position().x, 10);
  EXPECT_GT(card->transform()->position().x, 10 - UI_StoreLayoutSet::kScrollStep);
  // The card starts at 500 and the scroll stops at the first step that brings it to 10 or less,
  // which is the fifth.
  EXPECT_EQ(ls->anchoredPosition().x, -5 * UI_StoreLayoutSet::kScrollStep);
  // An unknown kind logs and scrolls nothing.
  layout->FindToStoreHead("vipCard");
  engine::Engine::Get().StepFrames(5);
  // The offset left by the first search is cleared even so, and five frames show that no scroll
  // follows.
  EXPECT_EQ(ls->anchoredPosition().x, 0);
}

}  // namespace
