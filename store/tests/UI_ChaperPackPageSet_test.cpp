/*
 * Checks which chapter packs may open and how the page set moves between them. The save manager
 * supplies the layer each pack needs and the layers opened so far, and the cards are children of
 * the page set, which shows one by scaling it to 1 and the others to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "store/UI_ChaperPackPageSet.h"
#include "store/UI_Store.h"
#include "store/UI_StoreHead.h"

namespace {

using Json = UI_Store::Json;

class ChapterPagesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    s_->ArrDataStoreGiftPack = Json::array({Json{{"_needUserLv", 0}}, Json{{"_needUserLv", 40015}}, Json{{"_needUserLv", 0}}});
    pages_ = engine::GameObject::Create("gridChapterPack")->AddComponent<UI_ChaperPackPageSet>();
    pages_->im_btnLeft = engine::GameObject::Create("left")->AddComponent<engine::Image>();
    pages_->im_btnRight = engine::GameObject::Create("right")->AddComponent<engine::Image>();
  }
  UI_StoreHead* Pack(int line, bool soldOut) {
    auto* card = engine::GameObject::Create("pack", pages_->transform())->AddComponent<UI_StoreHead>();
    card->_storItLine = line;
    card->ob_offMask = engine::GameObject::Create("mask", card->transform(), soldOut);
    return card;
  }
  float Scale(int child) const { return pages_->transform()->GetChild(child)->localScale.x; }
  SaveManager* s_ = nullptr;
  UI_ChaperPackPageSet* pages_ = nullptr;
};

// The entry's presence is what opens the pack, as its value is 0 here, and having the layer before
// is not enough.
TEST_F(ChapterPagesTest, ALayerPackOpensAtItsLayer) {
  s_->dic_levelOpen["1|40014"] = 0;
  EXPECT_TRUE(UI_Store::ChapterPackCanOpen(0));
  EXPECT_FALSE(UI_Store::ChapterPackCanOpen(1));
  s_->dic_levelOpen["1|40015"] = 0;
  EXPECT_TRUE(UI_Store::ChapterPackCanOpen(1));
}

TEST_F(ChapterPagesTest, TheFirstPackNotSoldOutShowsFirstAndTheButtonsPage) {
  Pack(0, true);
  Pack(2, false);
  pages_->AwakeSetShow();
  EXPECT_EQ(pages_->_selectId, 1);
  EXPECT_EQ(Scale(0), 0);
  EXPECT_EQ(Scale(1), 1);
  EXPECT_TRUE(pages_->im_btnLeft->gameObject()->activeSelf());
  EXPECT_TRUE(pages_->rightGrey());
  pages_->BtnPageTo_Left();
  EXPECT_EQ(Scale(0), 1);
  EXPECT_TRUE(pages_->leftGrey());
  // Paging left from the first page stays at 0 and does not wrap round.
  pages_->BtnPageTo_Left();
  EXPECT_EQ(pages_->_selectId, 0);
}

TEST_F(ChapterPagesTest, OneOpenPackHidesTheButtons) {
  Pack(1, false);  // layer 15 not cleared
  Pack(0, false);
  pages_->AwakeSetShow();
  EXPECT_EQ(pages_->_maxId, 0);
  EXPECT_FALSE(pages_->im_btnRight->gameObject()->activeSelf());
}

}  // namespace
