/*
 * Steps engine time and samples which tip is visible on the billboard's upper and middle strips.
 * Upper tips wait in a list on the save manager and are held back while the lobby's
 * userLvUpAniDoing flag is up; closing the level-up pop-up lowers that flag. Middle tips wait in a
 * dictionary with a guide step id, and that step is reported once the tip has had its time. The
 * time steps fall just before and just after each expected change, so the tests pin the delays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "social/UI_TipBillboard.h"
#include "social/UI_UserLvUp.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// The billboard with both strips, in a lobby whose level-up pop-up can hold it back.
class TipBillboardTest : public engine::testing::EngineTest {
 protected:
  // Objects and strip fields are wired before the single frame that starts them. The lobby's
  // coroutines are stopped after that frame, since its start-up call must be running before it can
  // be stopped.
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    board = engine::GameObject::Create("UI_TipBillboard")->AddComponent<UI_TipBillboard>();
    board->middleTip = engine::GameObject::Create("middleTip");
    board->tx_miContent = engine::GameObject::Create("tx_mi", board->middleTip->transform())->AddComponent<engine::Text>();
    board->tx_miSmallTitle = engine::GameObject::Create("tx_title", board->middleTip->transform())->AddComponent<engine::Text>();
    board->upTip = engine::GameObject::Create("upTip");
    board->tx_upContent = engine::GameObject::Create("tx_up", board->upTip->transform())->AddComponent<engine::Text>();
    board->middleTip->SetActive(false);
    board->upTip->SetActive(false);
    // Records the guide steps in the order they are started, in place of showing a guide.
    LobbyGuidePoint::Action_ShowGuide = [this](int id) { steps.push_back(id); };
    Frames(1);
    lobby->StopAllCoroutines();  // the lobby's own start-up call is not under test
  }
  // The static guide hook captures this fixture, so it is cleared before the fixture goes away.
  void TearDown() override {
    LobbyGuidePoint::Action_ShowGuide = nullptr;
    EngineTest::TearDown();
  }
  void Seconds(float t) { engine::Engine::Get().StepSeconds(t); }
  std::string Up() const { return board->upTip->activeSelf() ? board->tx_upContent->text() : "-"; }
  // "-" stands for a hidden strip, which keeps it apart from a visible strip whose text is empty.
  std::string Middle() const { return board->middleTip->activeSelf() ? board->tx_miContent->text() : "-"; }

  SaveManager* s = nullptr;
  LobbyManager* lobby = nullptr;
  UI_TipBillboard* board = nullptr;
  std::vector<int> steps;
};

// The five seconds under the flag do not count towards the delay. After the flag drops, nothing
// shows at 1.9 s, the first tip is up at 2.1 s, the second at 5.1 s, and the strip is hidden at
// 8.1 s.
TEST_F(TipBillboardTest, UpperTipsWaitForTheLevelUpPopUpThenTwoSecondsAndShowThreeSecondsEach) {
  lobby->userLvUpAniDoing = true;
  UIManager::CallTipInUpBillborad(std::vector<std::string>{"Task A done", "Task B done"});
  Seconds(5);
  EXPECT_EQ(Up(), "-") << "held while the pop-up is open";
  lobby->userLvUpAniDoing = false;
  Seconds(1.9f);
  EXPECT_EQ(Up(), "-");
  Seconds(0.2f);
  EXPECT_EQ(Up(), "Task A done");
  EXPECT_EQ(*s->list_tipInUpBillboards, std::vector<std::string>{"Task B done"}) << "a tip leaves the queue when shown";
  Seconds(3);
  EXPECT_EQ(Up(), "Task B done");
  Seconds(3);
  EXPECT_EQ(Up(), "-");
  EXPECT_TRUE(s->list_tipInUpBillboards->empty());
}

// Sampling at 0.9 s and 1.1 s brackets the one-second start delay.
TEST_F(TipBillboardTest, WithoutThePopUpTheUpperStripStartsAfterOneSecond) {
  UIManager::CallTipInUpBillborad("Task C done");
  Seconds(0.9f);
  EXPECT_EQ(Up(), "-");
  Seconds(0.2f);
  EXPECT_EQ(Up(), "Task C done");
}

// Step id 0 means that no guide follows, so steps is still empty when "Season" replaces "Talents".
// Id 12 is recorded after the second tip's time is over, and by then both entries have left the
// dictionary.
TEST_F(TipBillboardTest, ASystemTipStartsItsGuideStepAfterItsThreeSecondsAndStepZeroNone) {
  UIManager::ReadyTipBillborad("Talents", 0);
  UIManager::ReadyTipBillborad("Season", 12);
  UI_TipBillboard::Ac_CallNewSysTemTip();
  EXPECT_EQ(Middle(), "Talents");
  Seconds(3.05f);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Middle(), "Season");
  Seconds(3.05f);
  EXPECT_EQ(steps, std::vector<int>{12});
  EXPECT_EQ(Middle(), "-");
  EXPECT_EQ(s->dic_tipBillboards_guideID->Count(), 0);
}

// A middle tip leaves its dictionary after its full time, whereas an upper tip leaves its list
// when shown. "Talents" is cut off after 1 s, so it is still queued along with "Season", and
// neither guide step starts.
TEST_F(TipBillboardTest, ACustomTipStopsTheSystemTipsAndTheShownOneStaysQueued) {
  UIManager::ReadyTipBillborad("Talents", 5);
  UIManager::ReadyTipBillborad("Season", 6);
  UI_TipBillboard::Ac_CallNewSysTemTip();
  Seconds(1);
  UI_TipBillboard::Ac_CallMiddleTipDIY("Technology", "");
  EXPECT_EQ(board->tx_miSmallTitle->text(), "Technology");
  EXPECT_EQ(board->tx_miContent->text(), "");
  Seconds(1.7f);
  // An empty string here means the strip is up with no content; a hidden one would give "-".
  EXPECT_EQ(Middle(), "");
  Seconds(0.2f);
  EXPECT_EQ(Middle(), "-") << "the custom tip is up 1.8 s";
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(s->dic_tipBillboards_guideID->Count(), 2) << "both wait for the next call";
}

// "A" has already left the queue when the lobby goes. Once its three seconds are over, "B" and "C"
// are discarded, not shown.
TEST_F(TipBillboardTest, LeavingTheLobbyDropsTheRestOfTheUpperQueue) {
  UIManager::CallTipInUpBillborad(std::vector<std::string>{"A", "B", "C"});
  Seconds(1.1f);
  EXPECT_EQ(Up(), "A");
  // The lobby pointer is dangling from here on, and this fixture's TearDown does not use it.
  engine::Object::DestroyImmediate(lobby->gameObject());
  Seconds(3.1f);
  EXPECT_TRUE(s->list_tipInUpBillboards->empty());
}

// Adds nothing to the fixture; it gives the pop-up tests their own suite name with the same lobby.
class UserLvUpPopUpTest : public TipBillboardTest {};

TEST_F(UserLvUpPopUpTest, ClosingThePopUpLowersTheLobbyFlag) {
  auto* go = engine::GameObject::Create("UI_UserLvUp");
  auto* pop = go->AddComponent<UI_UserLvUp>();
  pop->tx_oldLv = engine::GameObject::Create("old", go->transform())->AddComponent<engine::Text>();
  pop->tx_newLv = engine::GameObject::Create("new", go->transform())->AddComponent<engine::Text>();
  pop->p_getGeniusPoint = engine::GameObject::Create("mark", go->transform());
  pop->btn_close = engine::GameObject::Create("close", go->transform())->AddComponent<engine::Button>();
  // One pop-up serves all four levels, so the mark shown for 8 has to be taken down again for 6.
  // Level 1 gives 0 as the old level.
  for (auto [level, mark] : {std::pair{8, true}, std::pair{6, false}, std::pair{1, true}, std::pair{12, false}}) {
    // Raised by hand before each opening, so that the check after the close sees a real change.
    lobby->userLvUpAniDoing = true;
    pop->CallMe(level);
    EXPECT_EQ(pop->tx_newLv->text(), std::to_string(level));
    EXPECT_EQ(pop->tx_oldLv->text(), std::to_string(level - 1));
    EXPECT_EQ(pop->p_getGeniusPoint->activeSelf(), mark);
    pop->btn_close->onClick.Invoke();
    EXPECT_FALSE(lobby->userLvUpAniDoing);
    EXPECT_FALSE(go->activeSelf());
  }
}

}  // namespace
