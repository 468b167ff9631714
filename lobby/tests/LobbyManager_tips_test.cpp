/*
 * Checks the queue of new-system tips from UIManager through the lobby to the billboard. Tips are
 * queued by text, each with a guide step, before the lobby exists; the lobby then asks for them,
 * but they wait while the level-up pop-up is open. Two static callbacks are replaced to record the
 * order of calls and the steps started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "social/UI_TipBillboard.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

class TipsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    board = engine::GameObject::Create("UI_TipBillboard")->AddComponent<UI_TipBillboard>();
    board->tx_miContent = engine::GameObject::Create("tx")->AddComponent<engine::Text>();
    LobbyGuidePoint::Action_ShowGuide = [this](int id) { steps.push_back(id); };
    UI_TipBillboard::Ac_CallTipInUpBillboard = [this] { order.push_back("up"); };
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it must not outlive it.
    LobbyGuidePoint::Action_ShowGuide = nullptr;
    EngineTest::TearDown();
  }

  SaveManager* s = nullptr;
  UI_TipBillboard* board = nullptr;
  std::vector<int> steps;
  std::vector<std::string> order;
};

TEST_F(TipsTest, QueuedNewSystemTipsShowOneByOneAfterTheLevelUpEachStartingItsStep) {
  UIManager::ReadyTipBillborad("Talents", 13);
  UIManager::ReadyTipBillborad("Season", 0);
  UIManager::ReadyTipBillborad("Talents", 7);  // a text already queued keeps its step
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  lobby->userLvUpAniDoing = true;
  Frames(130);  // 2 s: the lobby asks for the tips, the level-up pop-up holds them
  EXPECT_EQ(order, std::vector<std::string>{"up"});
  EXPECT_TRUE(board->tx_miContent->text().empty());
  lobby->userLvUpAniDoing = false;
  Frames(2);
  EXPECT_EQ(board->tx_miContent->text(), "Talents");
  // 185 frames are about 3.1 s, just enough for one tip to end and the next to appear.
  Frames(185);  // each tip stays 3 s
  EXPECT_EQ(steps, std::vector<int>{13});
  EXPECT_EQ(board->tx_miContent->text(), "Season");
  Frames(185);
  EXPECT_EQ(steps, std::vector<int>{13}) << "a tip with step 0 starts none";
  // Shown tips leave the queue, the one without a step included.
  EXPECT_EQ(s->dic_tipBillboards_guideID->Count(), 0);
}

}  // namespace
