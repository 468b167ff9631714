/*
 * Drives NewGameManager, the script of the first battles, by setting the level id in the save and
 * the row counter of a dialogue box by hand, then running frames and reading its step flags.
 * Separate tests cover when the script removes itself, how level 1|2 scales the table cells, and
 * how the new-hero card pauses the game. The fixture needs a save holder, a UIManager and a
 * dialogue box in place before a script is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "lobby/NewGameManager.h"
#include "lobby/TipAddNewRole.h"
#include "lobby/UI_Dialogue.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// A first battle's script with a dialogue box whose row counter the test moves.
class NewGameTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    box = engine::GameObject::Create("dialogue")->AddComponent<UI_Dialogue>();
    box->inLobbyCanOpen = true;
  }
  // The level id is written before the component is added, so the script finds its level from the
  // start. The over flag stands for the battle interface being complete.
  NewGameManager* Script(const std::string& level, bool over = true) {
    s->_getLevelID = level;
    auto* m = engine::GameObject::Create("NewGameManager")->AddComponent<NewGameManager>();
    m->b_creatBattleUI_over = over;
    return m;
  }

  SaveManager* s = nullptr;
  UI_Dialogue* box = nullptr;
};

TEST_F(NewGameTest, EachMomentFollowsTheDialogueRowsOnce) {
  NewGameManager* m = Script("1|3");
  // Rows 1, 2 and 3 each come twice and are held for three frames each time, so row 3 is seen over
  // six frames. The log count of exactly 1 shows that a moment does not repeat while its row
  // stays.
  for (int wave : {-1, 1, 1, 2, 2, 3, 3}) {
    box->_dialogueWave = wave;
    Frames(3);
  }
  EXPECT_TRUE(m->setp0_over);
  EXPECT_EQ(Log().Count("no new-hero card template"), 1u) << "the card is asked for once, at row 3";

  // Level 1|4 advances one step per row: row 1 finishes step 0 and leaves step 1 open, row 2
  // finishes step 1.
  NewGameManager* four = Script("1|4");
  box->_dialogueWave = 1;
  Frames(3);
  EXPECT_TRUE(four->setp0_over);
  EXPECT_FALSE(four->setp1_over);
  box->_dialogueWave = 2;
  Frames(3);
  EXPECT_TRUE(four->setp1_over);
}

TEST_F(NewGameTest, OutsideTheFirstBattlesTheScriptRemovesItself) {
  struct Case {
    const char* level;
    bool over, stays;
  } cases[] = {{"1|8", true, false}, {"1|10", true, false}, {"2|3", true, false}, {"1|8", false, true}, {"1|6", true, true}};
  for (const Case& c : cases) {
    engine::Ref<NewGameManager> m(Script(c.level, c.over));
    Frames(2);
    EXPECT_EQ(static_cast<bool>(m), c.stays) << c.level << " " << c.over;
    // Scripts that stay are destroyed here, and a frame is run so that none is left over when the
    // next case begins.
    if (m) engine::Object::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(NewGameTest, LevelOneTwoLeavesOneTableCellAtFullSize) {
  auto* parent = engine::GameObject::Create("MapCubeParent")->AddComponent<MapCubeParent>();
  parent->tableMapCubeParent = engine::GameObject::Create("tableMapCubeParent")->transform();
  std::vector<MapCube*> cells;
  for (const char* name : {"P=1", "P=2", "P=3"})
    cells.push_back(MapCube::NewCell(name, "Table", parent->tableMapCubeParent.get()));
  s->_getLevelID = "1|2";
  // Created inactive so that npc_tableMaps can be filled before the script wakes; SetActive then
  // starts it with its cells known.
  auto* m = engine::GameObject::Create("NewGameManager", nullptr, false)->AddComponent<NewGameManager>();
  m->npc_tableMaps = {cells[1]};
  m->gameObject()->SetActive(true);
  Frames(1);
  int full = 0;
  for (MapCube* c : cells) full += c->transform()->localScale.x == 1.f ? 1 : 0;
  // The two checks belong together: exactly one cell has scale 1, and it is the listed one, P=2.
  EXPECT_EQ(full, 1);
  EXPECT_EQ(cells[1]->transform()->localScale.x, 1.f);
}

TEST_F(NewGameTest, TheCardPausesAndIgnoresItsCloseForTwoSeconds) {
  auto* tip = TipAddNewRole::Build(nullptr)->GetComponent<TipAddNewRole>();
  // The box is shrunk to 0 by hand so that the last check can show that closing the card brings it
  // back to 1.
  box->transform()->localScale = engine::Vector3(0, 0, 0);
  tip->ShowMe(0);
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_TRUE(tip->obj_role0->activeSelf());
  EXPECT_FALSE(tip->obj_role26->activeSelf());
  Frames(110);  // 1.8 s
  tip->btn_close->onClick.Invoke();
  EXPECT_TRUE(SaveManager::gamePause);
  // 130 frames in all are a little over two seconds, so the same press that was ignored at 110 now
  // closes the card and lifts the pause.
  Frames(20);
  tip->btn_close->onClick.Invoke();
  EXPECT_FALSE(SaveManager::gamePause);
  EXPECT_EQ(box->transform()->localScale.x, 1.f);
}

}  // namespace
