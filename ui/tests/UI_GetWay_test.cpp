/*
 * Covers the screen that tells where to get an item and the component that leads there. GetWayTest
 * checks which box an item id brings up. GoToTest adds a way with two recording buttons, so the
 * order in which Go fires them can be read from one list. A way without a panel acts at once,
 * while one given a panel first waits for a blur snapshot and needs frames to finish.
 */
#include "RewardFixture.h"
#include "backend/PlayFabManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "ui/UIBlurSet.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_GoToPannel.h"

namespace {

class GetWayTest : public ui_testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    BuildHub(true);
    auto* go = engine::GameObject::Create<engine::RectTransform>("GetWay", hub->falseCanvas->transform());
    way = go->AddComponent<UI_GetWay>();
    way->im_head = Widget<engine::Image>("im_head", go->transform(), {0, 0}, {10, 10});
    way->im_quality = Widget<engine::Image>("im_quality", go->transform(), {0, 0}, {10, 10});
    way->goldBox = engine::GameObject::Create<engine::RectTransform>("goldBox", go->transform());
    way->diamondBox = engine::GameObject::Create<engine::RectTransform>("diamondBox", go->transform());
    way->tx_notHaveTip = engine::GameObject::Create<engine::RectTransform>("tip", go->transform());
  }
  // Joins the visible parts into one string, so a second box left on also breaks the comparison.
  std::string Boxes() const {
    return std::string(way->goldBox->activeSelf() ? "gold " : "") + (way->diamondBox->activeSelf() ? "diamond " : "") +
           (way->tx_notHaveTip->activeSelf() ? "tip" : "");
  }
  UI_GetWay* way = nullptr;
};

TEST_F(GetWayTest, OnlyGoldAndDiamondsHaveWays) {
  struct Case {
    int item;
    bool internalTest;
    const char* shown;
  } cases[] = {{1, false, "gold "}, {20, false, "diamond "}, {7, false, "tip"}, {1, true, "tip"}, {20, true, "tip"}};
  // One screen serves all rows, so each call has to switch off what the previous one showed. Items
  // 1 and 20 lose their boxes and fall back to the tip when the internal test flag is on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    PlayFabManager::b_isInterneTest = c.internalTest;
    way->CallSetMe(c.item);
    EXPECT_EQ(Boxes(), c.shown);
    EXPECT_EQ(way->tx_des, "L_item_" + std::to_string(c.item));
    EXPECT_EQ(way->im_head->spriteName(), "icon_item" + std::to_string(c.item));
  }
  EXPECT_TRUE(Shown(way->gameObject()));
}

class GoToTest : public GetWayTest {
 protected:
  UI_GoToPannel* Way(bool frmBattle) {
    auto* go = engine::GameObject::Create("way");
    auto* w = go->AddComponent<UI_GoToPannel>();
    w->b_frmBattle = frmBattle;
    for (const char* name : {"A", "B"}) {
      auto* b = Widget<engine::Button>(name, go->transform(), {0, 0}, {10, 10});
      // name is captured by value, because the loop variable is gone by the time the button fires.
      b->onClick.AddListener([this, name] { fired.push_back(name); });
      w->buttons.emplace_back(b);
    }
    return w;
  }
  std::vector<std::string> fired;
};

TEST_F(GoToTest, AWayFiresItsButtonsInOrderAndWritesTheLobbyFlag) {
  UI_GoToPannel* w = Way(true);
  // The false creates it inactive. Such a target stops the whole chain, and the two frames after
  // Go would reveal a delayed firing.
  auto* inactive = engine::GameObject::Create("closed", nullptr, false);
  w->Go(inactive);
  Frames(2);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(lobby->b_frmBattle);  // nothing, not even the flag

  w->Go();
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(lobby->b_frmBattle);

  engine::Object::DestroyImmediate(lobby->gameObject());  // outside the lobby there is no flag
  w->Go();
  // Two entries from the earlier call plus two from this one, as fired is not cleared in between.
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(GoToTest, WithAPanelTheChainWaitsForTheBlurSnapshot) {
  auto* cam = engine::GameObject::Create("BlurCamera");
  hub->Camera_Blure = cam->AddComponent<engine::Camera>();
  auto* blur = cam->AddComponent<UIBlurSet>();
  blur->shader = engine::Shader::Register("UI/Blur");
  blur->SetEnabled(false);
  hub->rawBG = Widget<engine::RawImage>("rawBG", hub->staticCanvas->transform(), {0, 0}, {10, 10});
  auto* freeze = engine::GameObject::Create<engine::RectTransform>("freeze", hub->staticCanvas->transform(), false);
  // Starts inactive, so finding it on after Go means the chain switched it on for the wait.
  hub->maskCanvas = freeze;
  auto* panel = Panel("shop");
  engine::GameObject::Create<engine::RectTransform>("BG", panel->transform());

  for (bool canSnap : {true, false}) {
    SCOPED_TRACE(canSnap);
    fired.clear();
    // No snapshot may carry over, so that a filled buffer0 belongs to the current pass.
    blur->ReleaseBuffer();
    blur->im_BG = canSnap ? hub->rawBG.get() : nullptr;  // no target image: no snapshot possible
    Way(false)->Go(panel);
    // Without a snapshot the buttons may fire at once or a frame later; only the waiting pass must
    // still be empty here.
    EXPECT_TRUE(fired.empty() || !canSnap);
    if (canSnap) {
      EXPECT_TRUE(freeze->activeSelf());
      Frames(3);
      EXPECT_TRUE(blur->buffer0.has_value());
    }
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(freeze->activeSelf());
  }
}

TEST_F(GoToTest, ReturningToTheLobbyLeavesTheBattle) {
  engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
  IdleModeManager::b_inBattle = true;
  // Any speed other than 1 would do, so that the check below shows the reset.
  engine::Time::SetTimeScale(2.3f);
  UI_GoToPannel* w = Way(false);
  // With no buttons and b_frmBattle false on the way, the lobby flag can only turn true through
  // CloseAllReturnToLobby itself.
  w->buttons.clear();
  w->CloseAllReturnToLobby();
  EXPECT_FALSE(IdleModeManager::b_inBattle);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(lobby->b_frmBattle);
}

}  // namespace
