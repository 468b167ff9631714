/*
 * Drives the hero set-up hub from the outside: taps on hero heads, the close button, level-ups and
 * the showcase, against a scripted server. HubTest loads the lobby scene over prepared player
 * data; two smaller fixtures build bare objects, one for the hub's start-up and one for the
 * level-up mask. A tap on a bag head selects the hero in UI_TeamEdit and can open UI_RoleSet with
 * its left pane, talent or transfer page. Player state and PlayFabManager must be in place before
 * the scene loads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/MyDataClass.h"
#include "data/TankDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Talent.h"
#include "growth/UI_Traits.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_RoleShow.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/backend/BackendClient.h"
#include "state/tests/StateFixture.h"
#include "ui/UIManager.h"

namespace {

using backend_testing::ScriptedTransport;

constexpr int kHero = 0, kNearCap = 1;

// The lobby scene with its hero hub, two heroes (one a level under the cap of 120),
// a roleLevelTo task and a stand-in hero bag panel; the server answers from a script.
class HubTest : public state_testing::StateTest {
 protected:
  // The transport passed in is dropped and a scripted one takes its place; net_ merely points at
  // it, as the returned pointer owns it.
  std::unique_ptr<platform::backend::Transport> WrapTransport(std::unique_ptr<platform::backend::Transport>) override {
    auto t = std::make_unique<ScriptedTransport>();
    net_ = t.get();
    return t;
  }
  void SetUp() override {
    StateTest::SetUp();
    s_ = MakeLoadedHolder();
    std::vector<TankDataClass> heroes(2);
    // The first parts, 10 and 5, add up to the need of 15 at level 1 that the reset test expects.
    for (auto& r : heroes) r.expBase = "10|500|800|900|950", r.expGrowing = "5|20|40|80|160";
    heroes[1].camp = Camp::B;
    s_->dataTankM = Holder<TankDataClassObject>(heroes);
    s_->dataWeaponM = Holder<WeaponDataClassObject>({WeaponDataClass{}});
    std::vector<MyDataClass> constants(12);
    constants[11]._count = 120;
    s_->dataMyM = Holder<MyDataClassObject>(constants);
    TaskDataClass task{};
    task.type = TaskType::roleLevelTo;
    task.id = "replace";
    // 200 lies above the cap of 120, so the level-ups in these tests leave the task unfinished.
    task._needCoun = 200;
    s_->dataTaskMainM = Holder<TaskDataClassObject>({task});
    s_->dic_taskMainKey_lines.clear();
    s_->SetTaskToDic();
    // Levels, items and owned heroes go in before the scene loads, because the bag's heads are
    // made from them then.
    s_->dic_ChKey_Level[kHero] = 3;
    s_->dic_ChKey_Level[kNearCap] = 119;
    s_->dic_HaveItems[2] = 100000;
    s_->haveChList = {kHero, kNearCap};
    auto* pfGo = engine::GameObject::Create("PlayFabManager");
    // Without this mark the manager would be destroyed by the scene load that follows.
    engine::GameObject::DontDestroyOnLoad(pfGo);
    pf_ = pfGo->AddComponent<PlayFabManager>();
    LobbySceneBuilder::RegisterScenes();
    engine::SceneManager::LoadScene(LobbySceneBuilder::kLobbyScene);
    Frames(1);
    edit_ = UI_TeamEdit::me;
    set_ = UI_RoleSet::me;
    ASSERT_TRUE(edit_ && set_ && UI_Left::me && UI_Talent::me && UI_Tansfer::me && edit_->ChBagPannel);
  }
  // A panel counts as shown when it stands at x 0, whatever its active flag says; null counts as
  // hidden.
  static bool Shown(engine::GameObject* go) {
    return go && static_cast<engine::RectTransform*>(go->transform())->anchoredPosition().x == 0;
  }
  // A tap on the hero's head in the bag.
  void TapHead(int chKey) {
    // A failed ASSERT leaves just this helper, and the test carries on after it.
    const auto* head = UI_ChBag::chHeadDic.Find(chKey);
    ASSERT_TRUE(head && *head);
    (*head)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void PressClose() {
    engine::Transform* close = UI_Left::me->transform()->Find("btn_close");
    ASSERT_TRUE(close);
    close->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }

  ScriptedTransport* net_ = nullptr;
  SaveManager* s_ = nullptr;
  PlayFabManager* pf_ = nullptr;
  UI_TeamEdit* edit_ = nullptr;
  UI_RoleSet* set_ = nullptr;
};

TEST_F(HubTest, TheSetUpScreenOpensOnItsTabAndRestoresWhatItWasOpenedFrom) {
  enum Tab { Base, Talent, Transfer };
  struct Case {
    const char* what;
    bool fromRoster;
    Tab open, expect;
  } cases[] = {
      {"bag, base page", false, Base, Base},
      {"roster, base page", true, Base, Base},
      {"talent screen open", false, Talent, Talent},
      {"transfer screen open", true, Transfer, Transfer},
  };
  UI_Left* left = UI_Left::me;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* opener = c.fromRoster ? edit_->gameObject() : edit_->ChBagPannel.get();
    // The roster is opened through its lobby button and the bag through the UI manager; the set-up
    // screen must remember which, as frmId 0 or 1, to bring it back on close.
    if (c.fromRoster) LobbyManager::me->btn_TeamEdit->onClick.Invoke();
    else UIManager::uiManager->SetChildOpenPannel(opener);
    ASSERT_TRUE(Shown(opener));
    // Both flags are written by hand to stand for a page already open, which is how the screen
    // picks its tab.
    UI_Talent::me->iAmOpen = c.open == Talent;
    UI_Tansfer::me->iAmOpen = c.open == Transfer;
    TapHead(kHero);
    EXPECT_TRUE(set_->iAmOpen);
    EXPECT_TRUE(Shown(set_->gameObject()));
    EXPECT_TRUE(Shown(left->gameObject()));
    EXPECT_FALSE(Shown(opener));
    EXPECT_EQ(set_->frmId, c.fromRoster ? 0 : 1);
    EXPECT_EQ(Shown(left->left_base.get()), c.expect == Base);
    EXPECT_EQ(UI_Talent::me->iAmOpen, c.expect == Talent);
    EXPECT_EQ(Shown(UI_Talent::me->gameObject()), c.expect == Talent);
    EXPECT_EQ(UI_Tansfer::me->iAmOpen, c.expect == Transfer);
    if (c.expect == Talent) EXPECT_EQ(UI_Talent::me->frmId, 2);

    PressClose();
    EXPECT_TRUE(Shown(opener)) << "the opener comes back";
    EXPECT_FALSE(Shown(set_->gameObject()));
    EXPECT_FALSE(Shown(left->gameObject()));
    EXPECT_FALSE(set_->iAmOpen || UI_Talent::me->iAmOpen || UI_Tansfer::me->iAmOpen);
    // Puts the opener away, so that the next case does not start with it on show.
    UIManager::uiManager->SetChildClosePannel(opener);
    if (c.fromRoster) edit_->BtnCloseSet();
  }
}

TEST_F(HubTest, ClosingReportsTheHighestLevelOnceAndUploadsLevelsOnlyBackToTheBattle) {
  TapHead(kHero);
  for (int i = 0; i < 3; ++i) edit_->LevelUp(false);
  // Level 3 plus three level-ups makes 6. The close hands this to the task count and clears it, so
  // a later close without a level-up sends no second report.
  EXPECT_EQ(set_->_readySaveMaxLevel, 6);
  PressClose();
  Frames(5);
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(0), 6);
  EXPECT_EQ(set_->_readySaveMaxLevel, 0);
  EXPECT_TRUE(net_->Of("ChangeRoleLevels").empty()) << "opened in the lobby: the queue waits";
  const std::size_t reports = net_->Of("SaveTaskMain").size();
  EXPECT_EQ(reports, 1u);
  TapHead(kHero);
  PressClose();
  Frames(5);
  EXPECT_EQ(net_->Of("SaveTaskMain").size(), reports) << "no level-up since: nothing reported";

  // From the battle: the hero at 119 reaches the cap; the close uploads the queue.
  set_->StartCoroutine(set_->ToRoleSetIE(kNearCap));
  Frames(1);
  ASSERT_TRUE(set_->iAmOpen && set_->b_frmBattle);
  EXPECT_EQ(edit_->selectChKey, kNearCap);
  EXPECT_TRUE(UI_Left::me->btn_levelUp->gameObject()->activeSelf());
  edit_->LevelUp(false);
  // The second call meets the cap at 120 and leaves the level there.
  edit_->LevelUp(false);
  EXPECT_EQ(s_->Get_ChKey_Level(kNearCap), 120);
  TapHead(kNearCap);
  EXPECT_FALSE(UI_Left::me->btn_levelUp->gameObject()->activeSelf()) << "at the cap: the mark instead";
  EXPECT_TRUE(UI_Left::me->obj_levelIsMax->activeSelf());
  PressClose();
  Frames(5);
  EXPECT_FALSE(set_->b_frmBattle);
  const auto sent = net_->Of("ChangeRoleLevels");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["FunctionParameter"]["rc_newLevels"], "['0=6','1=120']");
}

TEST_F(HubTest, TheTraitBadgeShowsUnspentPointsAndOneIconPerTrait) {
  std::vector<TraitsDataClass> traits(3);
  for (auto& t : traits) t._needPoint = 1, t.icon = "t";
  UI_Traits::TraitsData = Holder<TraitsDataClassObject>(traits);
  // Each trait costs one point and the cases give one point per star: three stars minus two traits
  // leaves 1, shown on the badge. With nothing left the badge is hidden.
  struct Case {
    const char* what;
    int star;
    std::vector<int> ids;
    const char* badge;
  } cases[] = {
      {"one trait on the one point", 1, {0}, nullptr},
      {"both points spent", 2, {0, 1}, nullptr},
      {"two traits, one point left", 3, {0, 2}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s_->dic_ChKey_Star[kHero] = c.star;
    s_->dic_ChKey_TraitsID[kHero] = c.ids;
    edit_->SetLeftDetail(kHero);
    ASSERT_TRUE(edit_->traitsPoint);
    EXPECT_EQ(edit_->traitsPoint->activeSelf(), c.badge != nullptr);
    if (c.badge)
      EXPECT_EQ(edit_->traitsPoint->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(),
                c.badge);
    ASSERT_EQ(edit_->im_traitsIcons.size(), 3u);
    // The icons go by count, not by trait id: ids 0 and 2 light icons 0 and 1.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(edit_->im_traitsIcons[i]->gameObject()->activeSelf(), i < c.ids.size());
  }
}

TEST_F(HubTest, ALevelUpWritesTheHeadsLevelAndTheNeedAndAResetWritesOne) {
  engine::Text* level = (*UI_ChBag::chHeadDic.Find(kHero))->tx_level.get();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->text(), "3");
  TapHead(kHero);
  edit_->LevelUp(false);
  EXPECT_EQ(level->text(), "4");
  EXPECT_EQ(edit_->tx_needExp->text(), std::to_string(UI_TeamEdit::NextLevelNeedEXP(kHero)));
  net_->Answer("RoleLevelReset", 50);
  s_->dic_HaveItems[20] = 100;
  // The answer is scripted before the reset asks for it, and the many frames give the reset time
  // to finish.
  edit_->GoReset(true);
  Frames(400);
  EXPECT_EQ(s_->Get_ChKey_Level(kHero), 1);
  EXPECT_EQ(level->text(), "1");
  EXPECT_EQ(edit_->tx_needExp->text(), "15");
}

TEST_F(HubTest, InAHeroChoiceViewAHeadOnlySelectsItsHeroOtherwiseItOpensTheSetUpScreen) {
  // The flag decides what a tap does: while set, the hero is selected and the left pane opens;
  // cleared, a tap opens the set-up screen as well.
  edit_->b_ChChoiceIsOpen = true;
  TapHead(kNearCap);
  EXPECT_EQ(edit_->selectChKey, kNearCap);
  EXPECT_TRUE(edit_->leftOpen);
  EXPECT_FALSE(set_->iAmOpen);
  edit_->b_ChChoiceIsOpen = false;
  TapHead(kHero);
  EXPECT_TRUE(set_->iAmOpen);
  EXPECT_EQ(edit_->selectChKey, kHero);
  EXPECT_EQ(edit_->selectHeadType, UI_ChHead::kInChBag);
}

TEST_F(HubTest, TheShowcaseHidesTheInterfaceUntilItsCheckButtonComesBack) {
  engine::Transform* t = set_->transform()->Find("UI_RoleShow");
  ASSERT_TRUE(t);
  auto* show = t->gameObject()->GetComponent<UI_RoleShow>();
  set_->transform()->Find("btn_roleShow")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Shown(show->pannel.get()));
  EXPECT_FALSE(UIManager::uiManager->staticCanvas->enabled());
  // The button is hidden by scale, so it is checked as 0 now and 1 after sixty frames. Pressing it
  // brings the canvas back.
  EXPECT_EQ(show->btn_checkOk->transform()->localScale.x, 0);
  Frames(60);
  ASSERT_EQ(show->btn_checkOk->transform()->localScale.x, 1) << "the box's idle brings the button back";
  show->btn_checkOk->onClick.Invoke();
  EXPECT_TRUE(UIManager::uiManager->staticCanvas->enabled());
  EXPECT_FALSE(Shown(show->pannel.get()));
}

}  // namespace

namespace {

// The hub's start-up, on a bare hub object with its left pane.
class HubStartTest : public engine::testing::EngineTest {
 protected:
  UI_TeamEdit* MakeHub() {
    // The batch lives until the function returns, so it spans the setting of the left pane and the
    // two ids. The 4 and 7 are there to be overwritten: start-up must turn both into -1.
    engine::AwakeBatch batch;
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_TeamEdit");
    auto* edit = go->AddComponent<UI_TeamEdit>();
    edit->LeftPannel = engine::GameObject::Create<engine::RectTransform>("UI_Left", go->transform());
    edit->selectChKey = 4;
    edit->frmTalentHomeTalentLine = 7;
    return edit;
  }
};

TEST_F(HubStartTest, WithoutAPlayerTheLoginSceneLoadsAndANewAccountHasItsTimeRecorded) {
  // The scenes are empty and serve to show by build index where the hub sends the player: with no
  // player state, from 1 back to 0.
  engine::SceneManager::AddScene(0, "Login", [] {});
  engine::SceneManager::AddScene(1, "Lobby", [] {});
  engine::SceneManager::LoadScene(1);
  MakeHub();
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0) << "no player state: back to login";

  auto t = std::make_unique<ScriptedTransport>();
  ScriptedTransport* net = t.get();
  platform::backend::BackendClient::Get().SetTransport(std::move(t));
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  SaveManager::EnsureHolder();
  SaveManager::itsNewGame = true;
  SaveManager::gamePause = true;
  UI_TeamEdit* edit = MakeHub();
  Frames(2);
  ASSERT_EQ(net->Of("GetSetTime").size(), 1u);
  EXPECT_EQ(net->Of("GetSetTime")[0]["FunctionParameter"]["rc_getSetTimeData"], "saveNow");
  EXPECT_FALSE(SaveManager::itsNewGame);
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_EQ(edit->selectChKey, -1);
  EXPECT_EQ(edit->frmTalentHomeTalentLine, -1);
  EXPECT_FALSE(edit->iAmOpen || edit->leftOpen);
  // The fixture has no TearDown of its own, so the test takes its transport out of the shared
  // client here.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
}

}  // namespace

namespace {

// The level-up button's mask over three level uploads, whatever the game's speed.
class LevelUploadMaskTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = std::make_unique<ScriptedTransport>();
    platform::backend::BackendClient::Get().SetTransport(std::move(t));
    SaveManager::EnsureHolder();
    pf_ = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    set_ = engine::GameObject::Create("UI_RoleSet")->AddComponent<UI_RoleSet>();
    set_->mask_btnLvUp = engine::GameObject::Create("mask_btnLvUp", set_->transform(), false);
  }
  void TearDown() override {
    // The time scale is global and the test ends with it at 0, which would carry over into later
    // tests.
    engine::Time::SetTimeScale(1);
    platform::backend::BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  void Upload(int level) {
    pf_->AddChkeyLevelToReadyDic(kHero, level);
    pf_->SaveToServer_ChLevel();
    Frames(3);
  }
  bool Masked() const { return set_->mask_btnLvUp->activeSelf(); }

  PlayFabManager* pf_ = nullptr;
  UI_RoleSet* set_ = nullptr;
};

TEST_F(LevelUploadMaskTest, AfterThreeUploadsTheMaskStaysFiveRealSeconds) {
  // At scale 0 game time stands still, so the mask comes off there only if its wait runs on real
  // time. 270 frames are 4.5 s, and 60 more pass the 5 s limit. The count must be back at 0, as
  // the next scale starts counting from it.
  for (float scale : {1.0f, 2.3f, 0.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    Upload(2);
    EXPECT_FALSE(Masked()) << "one answered upload: the mask goes at once";
    Upload(3);
    EXPECT_FALSE(Masked());
    Upload(4);
    EXPECT_TRUE(Masked()) << "the third answer leaves it";
    Frames(270);  // 4.5 real seconds more
    EXPECT_TRUE(Masked());
    Frames(60);
    EXPECT_FALSE(Masked()) << "5 real seconds at the limit";
    EXPECT_EQ(set_->_toServerCount, 0);
  }
}

}  // namespace
