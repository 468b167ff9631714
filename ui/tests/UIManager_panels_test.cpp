/*
 * Drives the UI hub through opening and closing panels and checks where a panel ends up and what
 * is stacked for close-all. Opening moves a panel under a visible canvas and may put its return
 * button on list_setOpen; closing moves it under falseCanvas while it stays active. Close-all
 * works back through that list by pressing the buttons, so clicks shows the order. Recording
 * starts after the lobby's first two seconds, which is why Settle comes before the opens that are
 * expected on the list. Static flags such as b_canSaveDic and b_inBattle steer the hub and outlive
 * it.
 */
#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "growth/UI_ShowGetTalent.h"
#include "lobby/LobbyGuidePoint.h"

namespace {

using ui_testing::UiTest;

TEST_F(UiTest, ThreePanelsCloseByTheBackStackNewestFirst) {
  BuildHub();
  Settle();
  auto* a = Panel("A");
  auto* b = Panel("B");
  auto* c = Panel("C");
  auto* home = hub->main.get();
  hub->SetChildClosePannel(home);
  for (auto* p : {a, b, c}) hub->SetOpenPannel_LastSibling(p);
  hub->SetOpenPannel(a);  // a re-opened panel keeps its first place
  // Re-opening A adds no second entry, so the count stays at three and A is pressed once, last.
  ASSERT_EQ(hub->list_setOpen.size(), 3u);
  EXPECT_EQ(a->transform()->parent(), hub->battleTopCanvas->transform());  // no battle-flow controller here
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(Shown(c));

  // The talent popup is not on the list. Close-all reaches it through the static open flag and
  // close callback, so both are set before the call.
  bool talentClosed = false;
  UI_ShowGetTalent::iAmOpen = true;
  UI_ShowGetTalent::Action_BtnCloseSet = [&] { talentClosed = true; };
  hub->SetAllPannelClose();
  EXPECT_EQ(clicks, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_TRUE(hub->list_setOpen.empty());
  // Closing reparents and does not deactivate, so activeSelf cannot tell a closed panel from an
  // open one.
  for (auto* p : {a, b, c}) {
    EXPECT_TRUE(Parked(p)) << p->name();
    EXPECT_EQ(p->transform()->parent(), hub->falseCanvas->transform());
    EXPECT_TRUE(p->activeSelf());
  }
  EXPECT_TRUE(Shown(home));
  EXPECT_TRUE(talentClosed);
}

TEST_F(UiTest, AnInactiveReturnButtonStopsCloseAll) {
  BuildHub();
  Settle();
  auto* a = Panel("A");
  auto* b = Panel("B");
  auto* c = Panel("C");
  auto* home = hub->main.get();
  hub->SetChildClosePannel(home);
  for (auto* p : {a, b, c}) hub->SetOpenPannel(p);
  // The spelling btn_retrun has to match the object's name. Switching the button off leaves B
  // itself open and its entry on the list.
  UIManager::GetChild(b->transform(), "btn_retrun")->gameObject()->SetActive(false);
  hub->SetAllPannelClose();
  // C is newest and closes normally. B comes next, cannot be pressed and ends the run, so two of
  // the three entries remain and A is not reached.
  EXPECT_EQ(clicks, (std::vector<std::string>{"C"}));
  EXPECT_EQ(hub->list_setOpen.size(), 2u);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Parked(home));  // nothing after the stop runs
}

TEST_F(UiTest, TappingTheReturnButtonClosesAndErases) {
  BuildHub();
  Settle();
  auto* a = Panel("A");
  hub->SetOpenPannel_LastSibling(a);
  // The tap bypasses the hub's close calls, so the click path itself must park the panel and drop
  // its entry.
  Tap(UIManager::GetChild(a->transform(), "btn_retrun")->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(Parked(a));
  EXPECT_TRUE(hub->list_setOpen.empty());
}

TEST_F(UiTest, WhatGetsRecorded) {
  BuildHub();
  auto* early = Panel("Early");
  hub->SetOpenPannel(early);  // within the first 2 s: not stacked
  Settle();
  EXPECT_TRUE(hub->list_setOpen.empty());
  // Three opens in a settled lobby leave one entry: the child open bypasses the list, a panel
  // without a return button has nothing to record, and btn_close is accepted in place of
  // btn_retrun.
  auto* child = Panel("Child");
  hub->SetChildOpenPannel(child);
  auto* noReturn = Panel("NoReturn", false);
  hub->SetOpenPannel(noReturn);
  auto* closeBtn = Panel("CloseBtn", false);
  Widget<engine::Button>("btn_close", closeBtn->transform(), {0, 0}, {10, 10});
  hub->SetOpenPannel(closeBtn);
  ASSERT_EQ(hub->list_setOpen.size(), 1u);
  EXPECT_EQ(hub->list_setOpen[0]->name(), "btn_close");
  // Without blur objects the blurred in-place open records nothing.
  hub->SetChildOpenPannel_ShowBlur(child);
  EXPECT_EQ(hub->list_setOpen.size(), 1u);
}

TEST_F(UiTest, CloseAllOutsideTheLobbyDoesNothing) {
  BuildHub(false);
  // Raised by hand, so that the missing lobby is the remaining reason for not recording.
  UIManager::b_canSaveDic = true;
  auto* a = Panel("A");
  hub->SetOpenPannel(a);
  EXPECT_TRUE(hub->list_setOpen.empty());  // recording needs the lobby too
  hub->list_setOpen.emplace_back(UIManager::GetChild(a->transform(), "btn_retrun"));
  hub->SetAllPannelClose();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, CanvasChoiceFollowsTheBattleFlow) {
  BuildHub();
  auto* p = Panel("P");
  hub->SetOpenPannelSetSibling(p, 99);
  EXPECT_EQ(p->transform()->parent(), hub->battleTopCanvas->transform());
  EXPECT_EQ(p->transform()->GetSiblingIndex(), p->transform()->parent()->childCount() - 1);
  // The controller's presence matters as well as its flag: without one the panel goes to
  // battleTopCanvas, with one outside battle to trendCanvas, and in battle to battleTopCanvas
  // again.
  auto* idle = engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
  (void)idle;
  hub->SetOpenPannel(p);
  EXPECT_EQ(p->transform()->parent(), hub->trendCanvas->transform());
  IdleModeManager::b_inBattle = true;
  hub->SetOpenPannel(p);
  EXPECT_EQ(p->transform()->parent(), hub->battleTopCanvas->transform());
}

TEST_F(UiTest, ClosingResumesAPausedBattleOnly) {
  BuildHub();
  auto* p = Panel("P");
  engine::Time::SetTimeScale(1);
  hub->SetChildClosePannel(p);
  EXPECT_EQ(engine::Time::timeScale(), 1);  // lobby: left alone
  engine::GameObject::Create("Battle")->AddComponent<GameManager>();
  // A saved speed of 2.3 differs from both 0 and 1, so the last check proves the value came from
  // here and was not a plain reset to 1.
  GameManager::_saveTimeScale = 2.3f;
  engine::Time::SetTimeScale(0);
  hub->SetChildClosePannel(p);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f);
}

TEST_F(UiTest, SharedUtilities) {
  BuildHub();
  // Depth first: a grandchild under the first child wins over the second child.
  auto* root = Panel("Root", false);
  auto* first = engine::GameObject::Create<engine::RectTransform>("first", root->transform());
  auto* deep = engine::GameObject::Create<engine::RectTransform>("x", first->transform());
  engine::GameObject::Create<engine::RectTransform>("x", root->transform());
  EXPECT_EQ(UIManager::GetChild(root->transform(), "x"), deep->transform());
  EXPECT_EQ(UIManager::GetChild(root->transform(), "Root"), nullptr);

  // Null pointers are removed in place and the rest keep their order. Zeros in the int list stay,
  // since a zero value is not a null pointer.
  std::vector<engine::GameObject*> list{root, nullptr, first};
  UIManager::UpdateList(list);
  EXPECT_EQ(list, (std::vector<engine::GameObject*>{root, first}));
  std::vector<int> numbers{0, 1, 0};
  UIManager::UpdateList(numbers);
  EXPECT_EQ(numbers.size(), 3u);

  Rect(root)->SetSizeDelta({100, 300});
  hub->RestGridForceY(root);
  EXPECT_EQ(root->transform()->localPosition.y, -300);

  // In portrait the scale is raised to the requested one but not lowered: 1 becomes 1.5, while 2
  // stays 2. In landscape the request is ignored and the scale returns to 1.
  struct Case {
    bool portrait;
    float before, scale, after;
  } cases[] = {{true, 1, 1.5f, 1.5f}, {true, 2, 1.5f, 2}, {false, 1.5f, 1.5f, 1}, {false, 1, 2, 1}};
  for (const auto& c : cases) {
    UIManager::b_saveFlipIsPortrait = c.portrait;
    first->transform()->localScale = engine::Vector3(c.before, c.before, c.before);
    hub->SetTextOrHpSliderScale(first->transform(), c.scale);
    EXPECT_EQ(first->transform()->localScale.x, c.after) << c.portrait << " " << c.before;
  }

  auto* bg = hub->bgCanvas->transform();
  auto* other = engine::GameObject::Create<engine::RectTransform>("battleBG", bg);
  auto* mian = engine::GameObject::Create<engine::RectTransform>("mianBG", bg, false);
  hub->ResetBGImage();
  EXPECT_TRUE(mian->activeSelf());
  EXPECT_FALSE(other->activeSelf());
}

}  // namespace

namespace {

// A panel's opening animation and sound replay on every open; closing silences both.
TEST_F(UiTest, OpeningReplaysAnimationAndSound) {
  BuildHub();
  auto* p = Panel("Anim");
  auto* anim = p->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController c;
  c.name = "panel";
  // No transition uses the Awake trigger, so it is still set when GetTrigger reads it below.
  c.data = nlohmann::json::parse(R"({"defaultState": "Idle",
    "parameters": [{"name": "Awake", "type": "Trigger"}],
    "clips": [{"name": "idle", "length": 1, "loop": true}],
    "states": [{"name": "Idle", "clip": "idle"}]})");
  anim->SetController(c);
  auto* sound = p->AddComponent<engine::AudioSource>();
  // With this off, a play cannot come from the component waking, so the two opens must account for
  // both plays.
  sound->playOnAwake = false;
  sound->clip.name = "panel_open";
  for (int i = 0; i < 2; ++i) hub->SetOpenPannel_LastSibling(p);
  EXPECT_TRUE(anim->GetTrigger("Awake"));
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("panel_open"), 2);
  hub->SetClosePannel(p);
  EXPECT_FALSE(anim->enabled());
  EXPECT_FALSE(sound->enabled());
  hub->SetChildOpenPannel_NoAniAuido(p);
  EXPECT_TRUE(Shown(p));
  EXPECT_FALSE(sound->enabled());
}

// A timed open parks the panel again once its time has run out; 99 keeps it.
TEST_F(UiTest, TimedOpenParksThePanelAfterItsDuration) {
  BuildHub();
  auto* p = Panel("Timed");
  hub->SetActiveGoodTrue(p, 1.5f);
  EXPECT_TRUE(Shown(p));
  EXPECT_EQ(p->transform()->parent(), UIManager::canvas->transform());
  engine::Engine::Get().StepSeconds(1.4f);
  EXPECT_TRUE(Shown(p));
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_TRUE(Parked(p));
  hub->SetActiveGoodTrue(p, 0.5f);  // re-armed
  engine::Engine::Get().StepSeconds(0.6f);
  EXPECT_TRUE(Parked(p));
  auto* q = Panel("Kept");
  hub->SetActiveGoodTrue(q, 99);
  engine::Engine::Get().StepSeconds(5);
  EXPECT_TRUE(Shown(q));
}

}  // namespace

namespace {

// The lobby's first 2 s: the freeze mask blocks input (kept while a guide step runs), the
// dialogue panel is parked, the settings button takes the user-level button's place.
TEST_F(UiTest, StartUpSettlesTheLobby) {
  for (bool guide : {false, true}) {
    SCOPED_TRACE(guide);
    BuildHub();
    LobbyGuidePoint::b_guideDoing = guide;
    auto* freeze = engine::GameObject::Create<engine::RectTransform>("freeze", hub->staticCanvas->transform(), false);
    hub->maskCanvas = freeze;
    auto* dialogue = Panel("dialogue", false);
    // Start-up must activate this panel as well as park it; parking alone would leave activeSelf
    // false.
    dialogue->SetActive(false);
    hub->dialoguePannel = dialogue;
    for (const char* name : {"btn_UserLevel", "x", "btn_Setting"})
      engine::GameObject::Create<engine::RectTransform>(name, hub->main->transform());
    Frames(1);
    EXPECT_TRUE(freeze->activeSelf());
    EXPECT_TRUE(dialogue->activeSelf());
    EXPECT_TRUE(Parked(dialogue));
    EXPECT_EQ(UIManager::GetChild(hub->main->transform(), "btn_Setting")->GetSiblingIndex(), 0);
    EXPECT_FALSE(UIManager::b_canSaveDic);
    Settle();
    EXPECT_EQ(freeze->activeSelf(), guide);
    EXPECT_TRUE(UIManager::b_canSaveDic);
    // The old hub and lobby must be gone before the next pass builds new ones. b_canSaveDic is
    // static and survives them, so it is cleared by hand to start the second pass with recording
    // off.
    engine::Object::DestroyImmediate(hub->gameObject());
    engine::Object::DestroyImmediate(lobby->gameObject());
    UIManager::b_canSaveDic = false;
  }
}

}  // namespace
