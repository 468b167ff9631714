/*
 * Checks the layer grid that UI_LevelPop builds for the tower, and its use for the XunHuan and
 * Season families. A test marks lines as cleared in the shared SaveManager, opens the grid, and
 * reads which buttons exist, which are locked and where the selection light hangs. Pressing an
 * open layer moves that light and chooses the level on which the sweep buttons then act. Progress
 * has to be marked before the grid is opened, since the buttons are made at the opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_LevelBtnSelect.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_PataButton.h"
#include "lobby/LobbyManager.h"
#include "lobby/tests/LobbyFixture.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

using Json = platform::backend::Json;

// Builds one layer button for the template. It adds no UI_PataButton, so the one that Layer()
// returns comes from the pop-up itself. The text child receives the label that the tests read
// through Text().
engine::GameObject* LayerButton(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = engine::GameObject::Create(tmpl.name, parent);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
  return go;
}

// The tower page of a PaTa pop-up over a table of eleven layers; layer 3 needs 2 tickets.
class TowerPageTest : public lobby_testing::LobbyTest {
 protected:
  static constexpr int kRows = 11;

  void SetUp() override {
    LobbyTest::SetUp();
    Login();
    s = MakeLoadedHolder();
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>()->loadingServerOver = true;
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    std::vector<LevelDataClass> rows(kRows);
    // Layer 3 alone costs 2 tickets, which sets its fivefold sweep apart from that of the other
    // layers: 2 x 5 = 10 against 5.
    for (int i = 0; i < kRows; ++i) {
      rows[static_cast<std::size_t>(i)].name = "pata" + std::to_string(i);
      rows[static_cast<std::size_t>(i)]._ticketNeed = i == 3 ? 2 : 1;
    }
    s->dataLevelPataM = Holder<LevelDataClassObject>(rows);
    std::vector<LevelDataClass> season(30);
    for (int i = 0; i < 30; ++i) season[static_cast<std::size_t>(i)].name = "season" + std::to_string(i);
    s->dataLevelSeasonM = Holder<LevelDataClassObject>(season);

    engine::Templates::Register("testLayerButton", LayerButton);
    pop = Pop(LevelMode::PaTa);
  }

  // Builds a further pop-up of the given family and leaves earlier ones in the scene, so the
  // helpers below see the new one only after it is assigned to pop.
  UI_LevelPop* Pop(LevelMode family) {
    auto* root = engine::GameObject::Create("Pop");
    auto* p = root->AddComponent<UI_LevelPop>();
    p->settingMode = family;
    p->btn_PataCach = engine::Templates::Make("layer", "testLayerButton");
    p->btnGrid = engine::GameObject::Create("btnGrid", root->transform());
    p->layerSelectLight = engine::GameObject::Create("light", root->transform());
    p->tx_levelPointName = engine::GameObject::Create("name", root->transform())->AddComponent<engine::Text>();
    for (auto* b : {&p->btn_saodang1, &p->btn_saodang5}) {
      auto* go = engine::GameObject::Create("sweep", root->transform());
      // Has to come before needCount: Text() takes the first text under the button, which must be
      // the label and not the ticket count.
      engine::GameObject::Create("tx", go->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("lock", go->transform());
      if (b == &p->btn_saodang5) engine::GameObject::Create("needCount", go->transform())->AddComponent<engine::Text>();
      go->AddComponent<engine::Image>();
      *b = go->AddComponent<engine::Button>();
    }
    return p;
  }
  // Marks the first layers as cleared at difficulty 1. Tower lines are stored from 20000 up, so
  // Clear(5) writes "1|20000" to "1|20004".
  void Clear(int layers) {
    for (int i = 0; i < layers; ++i) s->dic_levelOpen["1|" + std::to_string(20000 + i)] = 3;
  }
  // Game time in exact eighths of a second.
  static void Seconds(float t) { Frames(static_cast<int>(t * 8 + 0.5f), 0.125f); }
  void Open() {
    pop->OpenTower();
    Frames(1);
  }
  int Buttons() const { return static_cast<int>(pop->btnGrid->transform()->childCount()); }
  UI_PataButton* Layer(int i) const {
    return pop->btnGrid->transform()->GetChild(i)->gameObject()->GetComponent<UI_PataButton>();
  }
  std::string Text(engine::Button* b) const { return b->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text(); }
  std::string NeedCount() const {
    return UIManager::GetChild(pop->btn_saodang5->transform(), "needCount")->gameObject()->GetComponent<engine::TextBase>()->text();
  }
  // The light is made a child of the chosen layer's button, so its parent tells which layer is
  // selected.
  engine::Transform* Selected() const { return pop->layerSelectLight->transform()->parent(); }

  SaveManager* s = nullptr;
  UI_LevelPop* pop = nullptr;
};

// With 5 layers cleared there are 7 buttons, 0 to 6, with 5 selected and 6 locked. With 11 of 11
// cleared there is no next layer, so the last one, 10, is selected and nothing is locked. Sweeping
// is possible in that case alone, because in the others the selected layer is not yet cleared.
TEST_F(TowerPageTest, TheGridShowsTheClearedLayersTheNextAndOneLocked) {
  struct Case {
    int cleared, buttons, selected;
    bool lastLocked, sweep;
  } cases[] = {{0, 2, 0, true, false}, {5, 7, 5, true, false}, {kRows, kRows, kRows - 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    s->dic_levelOpen.clear();
    Clear(c.cleared);
    // A grid opened again can keep its chosen line, as the XunHuan test shows, so each case starts
    // on a new pop-up.
    pop = Pop(LevelMode::PaTa);
    Open();
    ASSERT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(Text(Layer(0)->gameObject()->GetComponent<engine::Button>()), LG::St("L_guanhuilayer") + "1");
    EXPECT_FALSE(Layer(0)->lockMe);
    EXPECT_EQ(Layer(c.buttons - 1)->lockMe, c.lastLocked);
    EXPECT_EQ(Selected(), Layer(c.selected)->transform());
    EXPECT_EQ(pop->_getDataLine, 20000 + c.selected);
    EXPECT_EQ(pop->btn_saodang1->interactable(), c.sweep);
    EXPECT_EQ(pop->btn_saodang5->interactable(), c.sweep);
    EXPECT_EQ(Text(pop->btn_saodang5.get()), LG::St("L_saodang") + "x5");
  }
}

TEST_F(TowerPageTest, TheGridScrollsToTheNextLayerAfterTwoSeconds) {
  Clear(5);
  Open();
  // 14 frames of 0.125 s stay short of the delay; 4 more bring 2.25 s, and the grid has moved.
  Seconds(1.75f);
  EXPECT_EQ(pop->btnGrid->transform()->localPosition.y, 0);
  Seconds(0.5f);
  EXPECT_EQ(pop->btnGrid->transform()->localPosition.y, 775);
}

TEST_F(TowerPageTest, ALockedLayerPromptsAndACleardOneSweepsForItsTickets) {
  Clear(5);
  Open();
  // Layer 6 is the locked one above the next layer, 5. A press on it prompts and leaves the
  // selection alone.
  Layer(6)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Prompted(LG::St("L_gknotopen")));
  EXPECT_EQ(Selected(), Layer(5)->transform());
  Layer(3)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Selected(), Layer(3)->transform());
  EXPECT_EQ(pop->btn_selectLevelPage.get(), Layer(3)->GetComponent<engine::Button>());
  EXPECT_TRUE(pop->btn_saodang5->interactable());
  EXPECT_EQ(NeedCount(), "10");
  // One ticket short of the 10 for five sweeps, yet enough for the single sweep at 2. So the first
  // press sends nothing and the x1 press after it goes through.
  s->dic_HaveItems[19] = 9;
  pop->btn_saodang5->onClick.Invoke();
  EXPECT_TRUE(Prompted(LG::St("L_tip_noghzj")));
  EXPECT_EQ(Sends("SaveLevelPata"), 0);
  pop->btn_saodang1->onClick.Invoke();
  EXPECT_EQ(LastArgs("SaveLevelPata"), (Json{{"rc_saveLevel", "1|20003"}, {"rc_saveLevelStar", 0}, {"rc_saoDang", "1"}}));
  // The cool-down: no press for four seconds, counting down.
  Seconds(0.5f);
  // The half second before the loop puts each check in the middle of a second: 3 is read at 0.5 s,
  // 0 at 3.5 s, and at 4.5 s the buttons are free again. Both are blocked, although just one was
  // pressed.
  for (const char* left : {"3", "2", "1", "0"}) {
    EXPECT_FALSE(pop->btn_saodang1->interactable()) << left;
    EXPECT_FALSE(pop->btn_saodang5->interactable()) << left;
    EXPECT_EQ(Text(pop->btn_saodang1.get()), left);
    Seconds(1.0f);
  }
  EXPECT_TRUE(pop->btn_saodang1->interactable());
  EXPECT_EQ(Text(pop->btn_saodang1.get()), LG::St("L_saodang") + "x1");
}

// Lines past 29 go round rows 1 to 29 and do not come back to row 0: 30 - 29 = 1, 58 - 29 = 29,
// and 59 - 2 x 29 = 1.
TEST_F(TowerPageTest, SeasonLayersPastTheTableRepeatItsCycle) {
  EXPECT_EQ(UI_LevelPop::CycleLine(28), 28);
  EXPECT_EQ(UI_LevelPop::CycleLine(29), 29);
  EXPECT_EQ(UI_LevelPop::CycleLine(30), 1);
  EXPECT_EQ(UI_LevelPop::CycleLine(58), 29);
  EXPECT_EQ(UI_LevelPop::CycleLine(59), 1);
  UI_LevelPop* season = Pop(LevelMode::Season);
  // The button is made by hand and passed to BtnSetToMe, which spares the test a grid with thirty
  // cleared lines. Layer 30 must take its name from row 1.
  auto* go = engine::GameObject::Create("layer30", season->btnGrid->transform());
  auto* button = go->AddComponent<UI_PataButton>();
  button->_myLayer = 30;
  button->levelPop = season;
  season->BtnSetToMe(button);
  EXPECT_EQ(season->tx_levelPointName->text(), LG::St("season1"));
}

// The XunHuan grid counts the lines cleared in the selected variant at the
// selected difficulty only, and a grid opened again shows the progress anew.
TEST_F(TowerPageTest, TheXunHuanGridCountsTheSelectedVariantAndIsBuiltAnewAtEachOpening) {
  std::vector<LevelDataClass> lines(6);
  for (int i = 0; i < 6; ++i) lines[static_cast<std::size_t>(i)].name = "xh" + std::to_string(i);
  s->dataLevelXunHuanModeAM = Holder<LevelDataClassObject>(lines);
  s->dataLevelXunHuanModeA_HardM = Holder<LevelDataClassObject>(lines);
  s->dataLevelXunHuanM = Holder<LevelDataClassObject>(lines);  // the pop-up's rows
  s->_xunhuanTypeMinus = 40100;
  s->_xunhuanSelectBattleDiff = 1;
  for (const char* id : {"1|40100", "1|40101", "2|40100", "1|40005", "1|40205", "1|20003"}) s->dic_levelOpen[id] = 3;
  pop = Pop(LevelMode::XunHuan);
  Open();
  ASSERT_EQ(Buttons(), 4) << "lines 0 and 1 cleared, 2 next, 3 locked";
  EXPECT_TRUE(Layer(3)->lockMe);
  EXPECT_EQ(Selected(), Layer(2)->transform());
  EXPECT_EQ(pop->_getDataLine, 40002);
  EXPECT_EQ(pop->tx_levelPointName->text(), LG::St("xh2"));
  for (const char* id : {"1|40102", "1|40103", "1|40104", "1|40105"}) s->dic_levelOpen[id] = 3;
  // Pressed on the grid of the first opening, which still has its four buttons; newly cleared
  // lines show up at the next opening.
  Layer(1)->GetComponent<engine::Button>()->onClick.Invoke();
  Open();
  ASSERT_EQ(Buttons(), 6) << "every line cleared: all open";
  EXPECT_FALSE(Layer(5)->lockMe);
  EXPECT_EQ(Selected(), Layer(1)->transform()) << "the line chosen last stays chosen";
  s->_xunhuanSelectBattleDiff = 2;
  Layer(5)->GetComponent<engine::Button>()->onClick.Invoke();
  Open();
  ASSERT_EQ(Buttons(), 3) << "the hard lines: line 0 cleared";
  EXPECT_EQ(Selected(), Layer(1)->transform()) << "line 5 is not open there: the next is chosen";
}

}  // namespace

namespace {

TEST_F(TowerPageTest, TheLevelMapReopensTheLayerChosenLast) {
  Clear(5);
  Open();
  // The door gets no pointer to the pop-up in this test; the lobby's panel is what leads it there.
  LobbyManager::me->lv_paTaPannel = pop->gameObject();
  auto* door = engine::GameObject::Create("PaTaDoor")->AddComponent<UI_LevelBtnSelect>();
  door->levelMode = LevelMode::PaTa;
  door->openLevel = true;
  // Differs from the layer pressed below, so the checks can tell which of the two lines the door
  // opened.
  door->_dataLevelLine = 0;
  Frames(1);
  Layer(3)->GetComponent<engine::Button>()->onClick.Invoke();
  pop->SetPopPannel((*s->dataLevelPataM)[0], 0, 1, LevelMode::PaTa);  // the panel shown otherwise meanwhile
  door->DoPointer();
  EXPECT_EQ(Selected(), Layer(3)->transform());
  EXPECT_EQ(pop->_getDataLine, 20003) << "layer 3 again, not the door's line";
  EXPECT_EQ(pop->tx_levelPointName->text(), LG::St("pata3"));
}

}  // namespace
