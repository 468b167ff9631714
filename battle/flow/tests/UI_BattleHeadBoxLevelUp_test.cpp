/*
 * Tests the panel that levels up placed heroes during a battle. SetUp places three heroes and
 * swaps the backend transport for a scripted one, so that uploads can be counted, failed and
 * answered. A test opens the panel, finds a hero's element and triggers the action bound to its
 * level-up button; this changes level and experience in SaveManager and marks the level queue in
 * PlayFabManager, and closing the panel uploads that queue. Displayed attributes are compared with
 * those the lobby panel shows for the same hero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/PlacementFixture.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "battle/hud/UI_BattleHeadBoxLevelUpChild.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/BackendClient.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"
#include "ui/UI_levelUpButton.h"

namespace battle_flow_testing {
namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using Q = PlayFabManager::ChangeQueue;

// Three heroes on the battle field, the backend client answering from a script.
class BattleLevelUpTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    auto t = std::make_unique<ScriptedTransport>();
    // Ownership passes to BackendClient on the next line; the raw pointer stays for scripting
    // answers and reading requests, and must not be used once TearDown has replaced the transport.
    net_ = t.get();
    BackendClient::Get().SetTransport(std::move(t));
    auto* go = engine::GameObject::Create("PlayFabManager");
    engine::GameObject::DontDestroyOnLoad(go);
    pf_ = go->AddComponent<PlayFabManager>();
    Place(kGround, "G=1");
    // kAll goes down before kTable; the sorting test relies on this order for its tie.
    Place(kAll, "P=2");
    Place(kTable, "P=1");
    // Built closed (inactive) with the battle interface.
    const auto panels = gm_->gameObject()->GetComponentsInChildren<UI_BattleHeadBoxLevelUp>(true);
    ASSERT_EQ(panels.size(), 1u);
    panel_ = panels[0];
    s_ = SaveManager::me;
  }
  void TearDown() override {
    // Taken out before the battle is torn down, so that the scripted transport does not stay
    // behind for the next test.
    BackendClient::Get().SetTransport(nullptr);
    PlacementTest::TearDown();
  }
  UI_BattleHeadBoxLevelUpChild* Element(int chKey) {
    // Hidden elements are skipped, since they stay in the pool and do not stand for a placed hero.
    for (auto& c : panel_->childs)
      if (c && c->gameObject()->activeSelf() && c->_tankLine == chKey) return c.get();
    return nullptr;
  }
  void Press(UI_BattleHeadBoxLevelUpChild* e, int times = 1) {
    // Calls the bound action directly, without pointer input or hold timing, so that times is
    // exactly the number of attempts. An attempt that experience does not cover counts as well.
    auto* hold = e->btn_levelUp->gameObject()->GetComponent<UI_levelUpButton>();
    ASSERT_TRUE(hold && hold->boundAction);
    for (int i = 0; i < times; ++i) hold->boundAction();
  }
  // The battle's level-up button, as the idle battle's controller answers it.
  void Open() {
    // When an idle battle's controller exists it opens the panel, otherwise the panel is opened
    // directly. The two frames let the elements settle before a test reads them.
    if (IdleModeManager::me) IdleModeManager::me->BtnCallRoleLevelUpMp();
    else panel_->ShowHeadBox();
    Frames(2);
  }
  int Exp() { return s_->dic_HaveItems[2]; }
  // The hero editor's attribute panel: the lobby values of a hero.
  static UI_TankAttShow* Lobby() { return UI_TeamEdit::me->attPannel->GetComponent<UI_TankAttShow>(); }
  static std::string RowText(const engine::Ref<engine::GameObject>& row) {
    return row->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text();
  }

  ScriptedTransport* net_ = nullptr;
  PlayFabManager* pf_ = nullptr;
  UI_BattleHeadBoxLevelUp* panel_ = nullptr;
  SaveManager* s_ = nullptr;
};

TEST_F(BattleLevelUpTest, OneElementPerPlacedHeroTheRestHidden) {
  // Paused: the panel collects its elements itself, not after a scaled wait.
  engine::Time::SetTimeScale(0);
  // At time scale 0 a wait in game time would not end, so elements found after these two frames
  // were collected without one.
  Open();
  engine::Time::SetTimeScale(1);
  ASSERT_EQ(panel_->childs.size(), static_cast<std::size_t>(UI_BattleHeadBoxLevelUp::kElements));
  int shown = 0;
  for (std::size_t i = 0; i < panel_->childs.size(); ++i) shown += panel_->childs[i]->gameObject()->activeSelf();
  EXPECT_EQ(shown, 3);
  for (int key : {kTable, kGround, kAll}) EXPECT_NE(Element(key), nullptr) << key;
}

TEST_F(BattleLevelUpTest, AttributeRowsFollowTheDamageKindAndThePlace) {
  Open();
  for (int key : {kTable, kGround, kAll}) {
    SCOPED_TRACE(key);
    UI_BattleHeadBoxLevelUpChild* e = Element(key);
    ASSERT_NE(e, nullptr);
    const TankAI* unit = Hero(key);
    // A strict comparison: equal damage values count as not physical and show the damageYS row.
    const bool physical = unit->_damageWL > unit->_damageYS;
    EXPECT_EQ(e->att_damageWL->activeSelf(), physical);
    EXPECT_EQ(e->att_damageYS->activeSelf(), !physical);
    const bool onTable = unit->myPlace == Place::Table;
    EXPECT_EQ(e->att_hp->activeSelf(), !onTable);
    EXPECT_EQ(e->att_rateTime->activeSelf(), onTable);
    EXPECT_TRUE(e->att_range->activeSelf());
    Lobby()->SetShowTankAtt_Lobby(key);
    EXPECT_EQ(RowText(physical ? e->att_damageWL : e->att_damageYS),
              (physical ? Lobby()->att_damageWL : Lobby()->att_damageYS)->text());
  }
  EXPECT_EQ(Hero(kTable)->myPlace, Place::Table);
  EXPECT_NE(Hero(kGround)->myPlace, Place::Table);
}

TEST_F(BattleLevelUpTest, EachLevelShowsTheLobbyAttributesOfTheNewLevel) {
  s_->dic_HaveItems[2] = 1000000;
  Open();
  UI_BattleHeadBoxLevelUpChild* e = Element(kGround);
  ASSERT_NE(e, nullptr);
  TankAI* unit = Hero(kGround);
  unit->_hp = 1;  // wounded: the panel shows the hero's maximum
  const bool physical = unit->_damageWL > unit->_damageYS;
  const auto& damageRow = physical ? e->att_damageWL : e->att_damageYS;
  std::string damage = RowText(damageRow), hp = RowText(e->att_hp);
  // The fixture starts the heroes at level 5, so this runs from 6 to 10; last is computed once,
  // before level moves.
  for (int level = s_->Get_ChKey_Level(kGround) + 1, last = level + 4; level <= last; ++level) {
    SCOPED_TRACE(level);
    Press(e);
    ASSERT_EQ(s_->Get_ChKey_Level(kGround), level);
    UI_TankAttShow* lobby = Lobby();
    lobby->SetShowTankAtt_Lobby(kGround);  // what the hero screen shows at this level
    EXPECT_EQ(RowText(damageRow), (physical ? lobby->att_damageWL : lobby->att_damageYS)->text());
    EXPECT_EQ(RowText(e->att_hp), lobby->att_hp->text());
    EXPECT_EQ(RowText(e->att_range), lobby->att_range->text());
    // Agreeing with the lobby would not reveal a value that stands still in both panels, so the
    // text must also differ from the previous level.
    EXPECT_NE(RowText(damageRow), damage) << "the damage moves with each level";
    EXPECT_NE(RowText(e->att_hp), hp) << "the maximum hp moves with each level";
    damage = RowText(damageRow);
    hp = RowText(e->att_hp);
  }
  EXPECT_NE(hp, "1");
}

TEST_F(BattleLevelUpTest, EachElementDrawsItsHerosStarRow) {
  // Where the battle brings no UIManager, one is made with three differently named sprites, so
  // that the star tiers can be told apart by name.
  if (!UIManager::uiManager) {
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->sp_star0.name = "s0";
    hub->sp_star1.name = "s1";
    hub->sp_star2.name = "s2";
  }
  ASSERT_NE(UIManager::uiManager, nullptr);
  s_->dic_ChKey_StarChips[kTable] = 0;
  s_->dic_ChKey_StarChips[kGround] = 289;
  Open();
  for (int key : {kTable, kGround}) {
    SCOPED_TRACE(key);
    UI_BattleHeadBoxLevelUpChild* e = Element(key);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->starParent->childCount(), 3);
    const auto shown =
        UIManager::uiManager->GetShowStarAndSprite(s_->Get_ChKey_StarChips(key), s_->Get_ChKey_Quality(key));
    // The first entry of the returned map pairs the number of lit stars with their sprite, and the
    // element has to agree with both.
    int on = 0;
    for (int i = 0; i < 3; ++i) on += e->starParent->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(on, shown.begin()->first);
    EXPECT_EQ(e->starParent->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite.name,
              shown.begin()->second.name);
  }
  // No chips: one first-tier star; the two heroes' rows differ.
  EXPECT_EQ(UIManager::uiManager->GetShowStarAndSprite(0, s_->Get_ChKey_Quality(kTable)).begin()->first, 1);
}

TEST_F(BattleLevelUpTest, ALevelUpReplaysTheEditorsEffectAndPlaysItsSound) {
  auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
  // Created inactive and switched on after playOnAwake is cleared; otherwise the activation itself
  // could add a play to the count.
  auto* sound = engine::GameObject::Create("levelUp", audio->transform(), false);
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip.name = "levelUp";
  sound->SetActive(true);
  audio->levelUp = sound;
  auto* effect = engine::GameObject::Create("efLevelUp", UI_TeamEdit::me->transform());
  effect->SetActive(false);
  UI_TeamEdit::me->efLevelUps = {effect};
  s_->dic_HaveItems[2] = 1000000;
  Open();
  const int plays = engine::AudioLog::Get().PlayCount("levelUp");
  Press(Element(kTable), 2);
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("levelUp"), plays + 2);
  EXPECT_TRUE(effect->activeSelf());
  engine::Time::SetTimeScale(1);
  for (int i = 0; i < 120 && effect->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(effect->activeSelf()) << "switched off a second of game time after the last level-up";
  // Levelled nothing: no effect, no sound.
  s_->dic_HaveItems[2] = 0;
  Press(Element(kTable));
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("levelUp"), plays + 2);
}

TEST_F(BattleLevelUpTest, ShortExperienceShowsRedOpensNothingAndLevelsNothing) {
  s_->dic_HaveItems[2] = 0;
  Open();
  UI_BattleHeadBoxLevelUpChild* e = Element(kTable);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(engine::Color32(e->tx_needGold->color).r, UIManager::color_red.r);
  Press(e, 3);
  EXPECT_EQ(s_->Get_ChKey_Level(kTable), 5);
  // The failed presses must not mark the level queue as changed, or closing the panel would send a
  // request.
  EXPECT_FALSE(pf_->ch_LevelIsEditChge);
  panel_->BtnCloseSet();
  Frames(3);
  EXPECT_TRUE(net_->Of("ChangeRoleLevels").empty()) << "no level-up, nothing sent";
}

TEST_F(BattleLevelUpTest, RepeatedPressesLevelPayQueueTheLastAndUploadOnClose) {
  // Taken before the first press, because the need depends on the current level. Three levels cost
  // more than this first need alone, which the check on Exp uses.
  const int need1 = UI_TeamEdit::NextLevelNeedEXP(kTable);
  s_->dic_HaveItems[2] = 1000000;
  Open();
  UI_BattleHeadBoxLevelUpChild* e = Element(kTable);
  ASSERT_NE(e, nullptr);
  Press(e, 3);
  EXPECT_EQ(s_->Get_ChKey_Level(kTable), 8);
  EXPECT_LT(Exp(), 1000000 - need1);
  EXPECT_EQ(e->tx_level->text(), "8");
  EXPECT_EQ(e->tx_needGold->text(), std::to_string(UI_TeamEdit::NextLevelNeedEXP(kTable)));
  // Every shown element's need colour follows the experience left.
  s_->dic_HaveItems[2] = 1;
  // One experience point buys no level here, but the press still refreshes the need colour on the
  // other elements.
  Press(Element(kGround));
  for (int key : {kTable, kGround, kAll})
    EXPECT_EQ(engine::Color32(Element(key)->tx_needGold->color).r, UIManager::color_red.r) << key;
  panel_->BtnCloseSet();
  for (int i = 0; i < 60 && PlayFabManager::Flushing(Q::ChLevel); ++i) Frames(1);
  ASSERT_EQ(net_->Of("ChangeRoleLevels").size(), 1u);
  // Three levels, one request: the queue keeps the last level of a hero, so 16 goes out as 8, and
  // 6 and 7 are not sent. The failed press on kGround adds no entry.
  EXPECT_EQ(net_->Arg("ChangeRoleLevels", 0, "rc_newLevels"), "['16=8']");
  EXPECT_FALSE(pf_->ch_LevelIsEditChge);
}

TEST_F(BattleLevelUpTest, ReopenedWhileTheUploadRunsItIsMaskedUntilItEnds) {
  s_->dic_HaveItems[2] = 1000000;
  for (const char* answer : {"1", "0"}) {
    SCOPED_TRACE(answer);
    // Two failures come before the answer, so the upload is still running when the panel is opened
    // again.
    net_->Fail("ChangeRoleLevels", 2);
    net_->Answer("ChangeRoleLevels", answer);
    Open();
    Press(Element(kTable));
    panel_->BtnCloseSet();
    Open();
    EXPECT_TRUE(panel_->obj_mask->activeSelf());
    for (int i = 0; i < 120 && PlayFabManager::Flushing(Q::ChLevel); ++i) Frames(1);
    Frames(2);
    EXPECT_FALSE(panel_->obj_mask->activeSelf()) << "released by the answer, whatever it was";
    panel_->BtnCloseSet();
    // Waits for the second upload to end, so that the next answer starts with an idle queue.
    for (int i = 0; i < 120 && PlayFabManager::Flushing(Q::ChLevel); ++i) Frames(1);
  }
}

TEST_F(BattleLevelUpTest, SortingShowsTheHighestLevelFirstAndTiesKeepGridOrder) {
  s_->dic_ChKey_Level[kGround] = 9;
  Open();
  std::vector<int> order;
  // Read from the grid and not from childs, because the display order is the order of the grid's
  // children.
  for (engine::Transform* t : panel_->grid->children()) {
    auto* c = t->gameObject()->GetComponent<UI_BattleHeadBoxLevelUpChild>();
    if (c && c->gameObject()->activeSelf()) order.push_back(c->_tankLine);
  }
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], kGround);
  // kAll and kTable are both level 5: placement order, kAll first.
  EXPECT_EQ(order[1], kAll);
  EXPECT_EQ(order[2], kTable);
}

}  // namespace
}  // namespace battle_flow_testing
