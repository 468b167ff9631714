/*
 * Plays guide steps in a small lobby and checks what they leave on their targets: rings on plain
 * targets, or forced buttons that come one after another with a speech bubble. A test fills the
 * guide slot of a step, and des_guide when it wants bubble text, then calls ShowGuide and lets
 * frames pass, because the set-up and clean-up are spread over frames. Targets record their
 * presses by name, which shows whether a click on a forced button reached the target's own
 * listener. Progress is read from static members of LobbyGuidePoint, so it is shared between guide
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ClickTip.h"
#include "ui/UIManager.h"
#include "ui/UI_levelUpButton.h"

namespace {

// A lobby with the guide, a ring and a forced-button template, and buttons that record presses.
class GuideTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Templates::Register("test.ring", [](const engine::Template& t, engine::Transform* parent) {
      return engine::GameObject::Create(t.name, parent);
    });
    engine::Templates::Register("test.forced", [](const engine::Template& t, engine::Transform* parent) {
      auto* root = engine::GameObject::Create(t.name, parent);
      // ClickForced searches the children for a Button, so the forced template has to carry one.
      engine::GameObject::Create("btn", root->transform())->AddComponent<engine::Button>();
      return root;
    });
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    lobby->m_tipsImage = engine::Templates::Make("ring", "test.ring");
    guide = engine::GameObject::Create("Guide")->AddComponent<LobbyGuidePoint>();
    guide->forciButton = engine::Templates::Make("forced", "test.forced");
    guide->forciGuanJiaTip = engine::GameObject::Create("bubble");
    Frames(1);
  }
  engine::GameObject* Target(const std::string& name, float y = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Button>()->onClick.AddListener([this, name] { presses.push_back(name); });
    go->transform()->SetPosition(engine::Vector3(0, y, 0));
    return go;
  }
  // Counts direct children by clone name, so it depends on SetUp naming the ring template "ring".
  static int Rings(engine::GameObject* target) {
    int n = 0;
    for (engine::Transform* c : target->transform()->children())
      if (c->gameObject()->name() == "ring(Clone)") ++n;
    return n;
  }
  // The list keeps the entry of a button that is gone, and such an entry tests false. Its size
  // therefore tells how many buttons have come, and this count how many still exist.
  int LiveForced() const {
    int n = 0;
    for (auto& b : guide->forciBtnSave)
      if (b) ++n;
    return n;
  }
  void ClickForced(int index) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does stop the bad
    // index below from being used.
    ASSERT_GT(guide->forciBtnSave.size(), static_cast<std::size_t>(index));
    guide->forciBtnSave[index]->GetComponentInChildren<engine::Button>(true)->onClick.Invoke();
  }
  // The bubble is judged by its place, not its active flag: a local x below 1 counts as open.
  bool BubbleOpen() const { return guide->forciGuanJiaTip->transform()->localPosition.x < 1; }

  LobbyManager* lobby = nullptr;
  LobbyGuidePoint* guide = nullptr;
  std::vector<std::string> presses;
};

TEST_F(GuideTest, AStepRunTwiceLeavesOneRingPerTargetAndAClickTakesItsRing) {
  engine::GameObject* a = Target("a");
  engine::GameObject* b = Target("b");
  guide->guide[4] = {a, b};
  guide->ShowGuide(4);
  Frames(4);
  // The second run starts four frames into the first, so rings from both runs would add up to two
  // per target if the repeat did not replace or skip them.
  guide->ShowGuide(4);
  EXPECT_TRUE(LobbyGuidePoint::b_guideDoing);
  Frames(6);
  EXPECT_EQ(Rings(a), 1);
  EXPECT_EQ(Rings(b), 1);
  EXPECT_FALSE(LobbyGuidePoint::b_guideDoing);
  EXPECT_EQ(LobbyGuidePoint::lastOverGuideID, 4);
  // The click must do both jobs: run the target's own listener and remove the ring together with
  // its UI_ClickTip. The frame after it lets the removal finish.
  a->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(Rings(a), 0);
  EXPECT_EQ(a->GetComponent<UI_ClickTip>(), nullptr);
  EXPECT_EQ(presses, std::vector<std::string>{"a"});
}

TEST_F(GuideTest, ThreeForcedTargetsComeHalfASecondAfterEachClickAndTheBubbleClosesAfterTheLast) {
  guide->guide[3] = {Target("t0"), Target("t1"), Target("t2")};
  guide->des_guide[3] = {"d0", "d1", "d2"};
  guide->ShowGuide(3);
  Frames(2);
  ASSERT_EQ(LiveForced(), 1);
  EXPECT_TRUE(BubbleOpen());
  // At 60 frames a second, 24 frames are 0.4 s and no new button may exist yet; 8 more make about
  // 0.53 s, past the half second, so the next click finds its button. After the last click the
  // size stays at 3.
  for (int i = 0; i < 3; ++i) {
    ClickForced(i);
    Frames(24);  // 0.4 s
    EXPECT_EQ(guide->forciBtnSave.size(), static_cast<std::size_t>(i + 1)) << i;
    Frames(8);
  }
  EXPECT_EQ(presses, (std::vector<std::string>{"t0", "t1", "t2"}));
  EXPECT_EQ(guide->forciBtnSave.size(), 3u);
  EXPECT_FALSE(BubbleOpen());
  EXPECT_TRUE(guide->forciGuids.empty());
  Frames(130);  // each clicked button goes 2 s after its click
  EXPECT_EQ(LiveForced(), 0);
}

TEST_F(GuideTest, AForcedButtonOverALevelUpButtonRunsItsAction) {
  engine::GameObject* up = Target("up");
  int acted = 0;
  // The target has both a recording listener and a bound action. The forced click must run the
  // action alone, hence one act and no presses.
  up->AddComponent<UI_levelUpButton>()->boundAction = [&acted] { ++acted; };
  guide->guide[12] = {up};
  guide->ShowGuide(12);
  Frames(2);
  ClickForced(0);
  EXPECT_EQ(acted, 1);
  EXPECT_TRUE(presses.empty());
}

TEST_F(GuideTest, TheBubbleSitsTowardTheMiddleOfTheScreen) {
  // The expected values are the target's y moved toward zero by 445 in portrait and 145 in
  // landscape: 300 - 445 = -145 and -200 + 445 = 245, against 300 - 145 = 155 and -200 + 145 =
  // -55.
  struct Case {
    float y;
    bool portrait;
    float expected;
  } cases[] = {{300, true, -145}, {-200, true, 245}, {300, false, 155}, {-200, false, -55}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LobbyGuidePoint::GuanJiaTipY(c.y, c.portrait), c.expected) << c.y << " " << c.portrait;
    UIManager::b_saveFlipIsPortrait = c.portrait;
    guide->guide[16] = {Target("t", c.y)};
    guide->des_guide[16] = {"d"};
    guide->ShowGuide(16);
    Frames(3);
    EXPECT_FLOAT_EQ(guide->forciGuanJiaTip->transform()->localPosition.y, c.expected) << c.y << " " << c.portrait;
  }
}

// The step table: what each kind of step leaves behind once its set-up is over.
TEST_F(GuideTest, TheStepTable) {
  auto* firstGame = Target("firstGame");
  // Created inactive, so finding it active at the end proves that a step of the table opened it.
  lobby->setUserNamePannel = engine::GameObject::Create("setUserNamePannel", nullptr, false);
  struct Case {
    int step;
    std::vector<std::string> targets;  // forced targets in order, by name
    int bubbleRows;                    // -1: no bubble table
    bool flagAfter;
  } cases[] = {
      {2, {"x0", "x1", "x2", "firstGame"}, 1, false},
      {9, {"x0", "x1", "x2"}, 3, false},
      {5, {"x0", "x1", "x2"}, -1, false},
      {15, {}, -1, true},
      {14, {}, -1, false},
      {61, {}, -1, false},
  };
  guide->btn_firstGameBtn = firstGame->GetComponent<engine::Button>();
  guide->des_guide[2] = {"b2"};
  // Step 9 gets no text of its own here, yet expects three rows: it shows the rows of step 3.
  guide->des_guide[3] = {"b3a", "b3b", "b3c"};
  for (const Case& c : cases) {
    // A step number past kLastStep has no slot, so its targets go to slot 0 and the array index
    // stays in range.
    guide->guide[c.step <= LobbyGuidePoint::kLastStep ? c.step : 0] = {Target("x0"), Target("x1"), Target("x2")};
    Log().Clear();
    guide->ShowGuide(c.step);
    Frames(3);
    std::vector<std::string> names;
    for (auto& t : guide->forciGuids) names.push_back(t ? t->name() : "?");
    EXPECT_EQ(names, c.targets) << c.step;
    EXPECT_EQ(guide->forceTipStrings ? static_cast<int>(guide->forceTipStrings->size()) : -1, c.bubbleRows) << c.step;
    EXPECT_EQ(LobbyGuidePoint::b_guideDoing, c.flagAfter) << c.step;
  }
  EXPECT_TRUE(Log().Contains("guide step 61"));
  EXPECT_TRUE(lobby->setUserNamePannel->activeSelf());
}

TEST_F(GuideTest, AStepBegunWithinHalfASecondOfAClickGetsNoOldButton) {
  guide->guide[3] = {Target("t0"), Target("t1")};
  guide->guide[4] = {Target("c")};
  guide->ShowGuide(3);
  Frames(2);
  ClickForced(0);
  Frames(10);
  guide->ShowGuide(4);
  // Ten frames after the click the old sequence still had a button pending. Waiting 40 more passes
  // the half second, so a button that was not cancelled would show up in the list.
  Frames(40);
  EXPECT_TRUE(guide->forciBtnSave.empty());
  EXPECT_EQ(Rings(guide->guide[4][0].get()), 1);
}

TEST_F(GuideTest, AShortSequenceTakesTheHeroButtonAtItsEnd) {
  guide->btn_firstGameBtn = Target("firstGame")->GetComponent<engine::Button>();
  guide->guide[2] = {Target("only")};
  guide->ShowGuide(2);
  // Checked without a frame in between, so the target list must be complete when ShowGuide
  // returns. With one target the hero button lands at index 1; with three, as in the step table,
  // at index 3.
  ASSERT_EQ(guide->forciGuids.size(), 2u);
  EXPECT_EQ(guide->forciGuids[1]->name(), "firstGame");
  EXPECT_TRUE(Log().Contains("goes last"));
  EXPECT_TRUE(LobbyGuidePoint::b_needTemporaryHide);
}

}  // namespace
