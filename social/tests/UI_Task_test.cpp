/*
 * Exercises the task screen from saved state to visible widgets: the tests plant claim states and
 * progress counts in shared dictionaries, build or reset the rows, then read texts, active flags,
 * held items and recorded backend calls. The fixture fills the task tables before Build, because
 * the rows are made from them when the screen starts. In the claim dictionaries a missing key
 * means not done, true means done and waiting to be claimed, and false means already claimed.
 * Claims are granted locally at once and reach the backend when the screen is closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TaskDataClass.h"
#include "engine/assets/Template.h"
#include "social/UI_Task.h"
#include "social/UI_TaskChild.h"
#include "social/UI_TipBillboard.h"
#include "social/tests/RankFixture.h"
#include "ui/UIManager.h"

namespace social_testing {
namespace {

// The defaults give one filled reward cell, "1|100", and two "0" cells that count as unfilled. A
// cell text is item id, then amount: claiming "20|100" raises item 20 by 100. The "[f1]" in the
// description is a placeholder, which becomes "5" on a line that needs 5.
TaskDataClass Task(int need, std::string item1 = "1|100", std::string item2 = "0", std::string item3 = "0",
                   std::string name = "L_task") {
  TaskDataClass t{};
  t.name = std::move(name);
  t.des = "Do it [f1]";
  t.id = "1|40002";
  t._needCoun = need;
  t.item1 = std::move(item1);
  t.item2 = std::move(item2);
  t.item3 = std::move(item3);
  return t;
}

// The task screen over three main lines, two daily and one weekly, in a lobby canvas.
class TaskScreenTest : public SocialTest {
 protected:
  // The wait mask starts hidden, so finding it active later shows that the screen raised it.
  void SetUp() override {
    SocialTest::SetUp();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->waitBuyPannle = engine::GameObject::Create("waitBuy");
    engine::GameObject::Create("text", ui->waitBuyPannle->transform())->AddComponent<engine::Text>();
    ui->waitBuyPannle->SetActive(false);
    s->dataTaskMainM = TableOf<TaskDataClassObject>(std::vector<TaskDataClass>{
        Task(1, "20|100", "0", ""), Task(5, "1|500", "20|10"), Task(1, "2|50")});
    s->dataTaskBranchM = TableOf<TaskDataClassObject>(std::vector<TaskDataClass>{Task(1)});
    // The two daily lines carry different names so that the tip test can tell which one was
    // queued.
    s->dataTaskDailyM = TableOf<TaskDataClassObject>(
        std::vector<TaskDataClass>{Task(5, "2|10", "0", "0", "L_daily0"), Task(1, "2|20", "0", "0", "L_daily1")});
    s->dataTaskWeekM = TableOf<TaskDataClassObject>(std::vector<TaskDataClass>{Task(3)});
  }
  // The screen as the lobby builds it; its rows are made when it starts.
  void Build() {
    // The component is added first and its fields are wired afterwards, so everything down to the
    // closing Frames(1) has to be set before that frame lets the screen start and make its rows.
    auto* panel = Node("UI_Task");
    task = panel->AddComponent<UI_Task>();
    task->ui_TaskChildCach = engine::Templates::Make("row", UI_TaskChild::kRowBuilder);
    // The main card comes from the same template as the rows, so the helpers below can read either
    // kind.
    task->ui_taskMain = engine::Templates::Instantiate(task->ui_TaskChildCach, panel->transform())->GetComponent<UI_TaskChild>();
    task->gridDaily = Node("gridDaily", panel->transform())->transform();
    task->gridWeek = Node("gridWeek", panel->transform())->transform();
    // The red points begin hidden, so a visible one must have been raised by a row that can be
    // claimed.
    for (auto* p : {&task->redPo_mainPage, &task->redPo_dailyPage, &task->redPo_weekPage, &task->redPo_branchPage}) {
      auto* tab = Node("tab", panel->transform());
      tab->AddComponent<engine::Button>();
      *p = Node("redPoint", tab->transform());
      (*p)->SetActive(false);
    }
    task->btn_inTask = Node("btn_inTask")->AddComponent<engine::Button>();
    task->outRedPoint = Node("outRedPoint");
    task->outRedPoint->SetActive(false);
    Frames(1);
  }
  UI_TaskChild* Main() const { return task->ui_taskMain.get(); }
  // Reads the grid afresh on each call, so an index follows the current display order. Keep the
  // returned pointer, not the index, to follow one row across a move.
  std::vector<UI_TaskChild*> Daily() const { return UI_Task::Rows(task->gridDaily.get()); }
  static bool Claimable(UI_TaskChild* row) { return row->btn_complet->gameObject()->activeSelf(); }
  // Each activeSelf result adds 0 or 1, so n ends as the number of visible reward cells.
  static int ShownCells(UI_TaskChild* row) {
    int n = 0;
    for (int i = 0; i < row->iconGrid->childCount(); ++i) n += row->iconGrid->GetChild(i)->gameObject()->activeSelf();
    return n;
  }
  // Asks ContainsKey first, so an item never held reads as 0 without indexing a missing key.
  int Held(int item) { return s->dic_HaveItems.ContainsKey(item) ? s->dic_HaveItems[item] : 0; }

  UIManager* ui = nullptr;
  UI_Task* task = nullptr;
};

TEST_F(TaskScreenTest, TheMainCardShowsTheFirstLineNotClaimed) {
  struct Case {
    std::vector<std::pair<int, bool>> state;
    int line;
    bool allOver;
  } cases[] = {
      {{}, 0, false},
      {{{0, false}, {1, true}, {2, true}}, 1, false},
      {{{0, false}, {1, false}, {2, false}}, 2, true},
  };
  for (const Case& c : cases) {
    s->dic_TaskOverSave_Main.clear();
    for (auto [line, done] : c.state) s->dic_TaskOverSave_Main[line] = done;
    Build();
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Main()->_myDataLine, c.line);
    EXPECT_EQ(Main()->transform()->GetChild(1)->gameObject()->activeSelf(), c.allOver);
    EXPECT_EQ(Claimable(Main()), c.line == 1);
    // Removed at once, so that the next Build does not run beside the earlier screen.
    engine::Object::DestroyImmediate(task->gameObject());
  }
}

TEST_F(TaskScreenTest, ANeedOfOneNamesTheLevelAndALargerNeedShowsTheBar) {
  s->dic_TaskOverSave_Main[0] = false;
  s->dic_taskMainLine_overCount[1] = 2;
  Build();
  EXPECT_EQ(Main()->_myDataLine, 1);
  EXPECT_EQ(Main()->tx_inDes->text(), "Do it 5");
  EXPECT_TRUE(Main()->slider_progress->gameObject()->activeSelf());
  EXPECT_EQ(Main()->tx_progress->text(), "2/5");
  s->dic_TaskOverSave_Main.clear();
  // The card reads the dictionaries again on ResetTask, so changing them has to be followed by
  // this call.
  Main()->ResetTask();
  EXPECT_FALSE(Main()->slider_progress->gameObject()->activeSelf());
  EXPECT_NE(Main()->tx_inDes->text().find("Do it "), std::string::npos);
  EXPECT_EQ(Main()->tx_inDes->text().find("[f1]"), std::string::npos);
}

// A count of 2 against a need of 5 gives "2/5" and a slider value of 0.4. Being done is a separate
// entry from the count, so the row needs its claim state set before the button appears.
TEST_F(TaskScreenTest, DailyRowsShowTheirCountMoveUpWhenDoneAndMarkTheClaim) {
  s->dic_taskDailyLine_overCount[0] = 2;
  Build();
  UI_TaskChild* row = Daily()[0];
  EXPECT_EQ(row->tx_progress->text(), "2/5");
  EXPECT_FLOAT_EQ(row->slider_progress->value(), 0.4f);
  EXPECT_FALSE(Claimable(row));
  s->dic_TaskOverSave_Daily[1] = true;
  Daily()[1]->ResetTask();
  EXPECT_EQ(Daily()[0]->_myDataLine, 1) << "a done row moves to the top";
  s->dic_TaskOverSave_Daily[0] = true;
  row->ResetTask();
  // The stored count is still 2 here; a done line shows its full need instead.
  EXPECT_EQ(row->tx_progress->text(), "5/5");
  EXPECT_TRUE(task->redPo_dailyPage->activeSelf());
  EXPECT_TRUE(task->outRedPoint->activeSelf());
  row->BtnComplet();
  EXPECT_EQ(row->tx_progress->text(), "?");
  EXPECT_TRUE(row->mark_over->activeSelf());
  EXPECT_TRUE(row->b_dailyWeekIsOver);
  EXPECT_EQ(Held(2), 10);
}

TEST_F(TaskScreenTest, AClaimGrantsEveryFilledCellAndTheCloseReportsAllClaimsOnce) {
  s->dic_TaskOverSave_Main[0] = true;
  s->dic_TaskOverSave_Main[1] = true;
  Build();
  EXPECT_EQ(ShownCells(Main()), 1) << "cells 20|100, 0 and empty";
  // Taken before the first claim, so the checks measure what was granted and do not depend on the
  // starting stock.
  const int diamonds = Held(20), gold = Held(1);
  Main()->BtnComplet();
  EXPECT_EQ(Held(20), diamonds + 100);
  EXPECT_EQ(Main()->_myDataLine, 1);
  EXPECT_EQ(ShownCells(Main()), 2);
  EXPECT_EQ(Main()->im_complet->sprite.name, Main()->iconGrid->GetChild(1)->GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite.name);
  EXPECT_EQ(Main()->tx_complet_Count->text(), "10") << "the claim button shows the last filled cell";
  Main()->BtnComplet();
  EXPECT_EQ(Held(1), gold + 500);
  EXPECT_EQ(Held(20), diamonds + 110) << "both cells of the two-cell line";
  Main()->BtnComplet();  // line 2 is not done: refused
  EXPECT_TRUE(Log().Contains("无该数据，任务未完成，不该出现完成按钮"));
  // Each accepted claim is queued as kind and line. The refused third press leaves no entry, so
  // the close sends two claims in a single call.
  EXPECT_EQ(m->readySave_TaskList, (std::vector<std::string>{"main|0", "main|1"}));
  EXPECT_TRUE(net->Of("OverTaskMain").empty()) << "claims wait for the close";
  Main()->BtnOK();
  Frames(3);
  ASSERT_EQ(net->Of("OverTaskMain").size(), 1u);
  EXPECT_EQ(net->Arg("OverTaskMain", 0, "rc_taskID"), "['main|0','main|1']");
}

TEST_F(TaskScreenTest, TheDoorIsLockedWhileProgressUploadsAndTheMaskStaysWhileAClaimUploads) {
  // Raised before Build, because the screen has to find the flag up when it starts in order to
  // hold its rows back.
  SaveManager::savedTask = true;
  Build();
  EXPECT_TRUE(Daily().empty()) << "rows wait for the upload";
  SaveManager::savedTask = false;
  Frames(2);
  EXPECT_EQ(Daily().size(), 2u);
  s->overTaskDoing = true;
  task->CheckTaskUpDoing();
  EXPECT_TRUE(ui->waitBuyPannle->activeSelf());
  // Several frames pass with the flag still up, to show that the mask waits for the flag and not
  // for a fixed time.
  Frames(5);
  EXPECT_TRUE(ui->waitBuyPannle->activeSelf());
  s->overTaskDoing = false;
  Frames(2);
  EXPECT_FALSE(ui->waitBuyPannle->activeSelf());
}

TEST_F(TaskScreenTest, ACompletedLineIsTippedOnceAndAnUndoneOneNot) {
  int calls = 0;
  Build();
  UI_TipBillboard::Ac_CallTipInUpBillboard = [&calls] { ++calls; };
  s->dic_TaskOverSave_Daily[1] = true;
  task->ShowTaskBillTips({"daily|1|1", "daily|0|1"});
  task->ShowTaskBillTips({"daily|1|1"});
  // The queue is reached through a pointer, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(s->list_tipInUpBillboards);
  ASSERT_EQ(s->list_tipInUpBillboards->size(), 1u);
  EXPECT_NE(s->list_tipInUpBillboards->front().find("L_daily1"), std::string::npos);
  EXPECT_EQ(calls, 2) << "the strip is asked each time, even for nothing new";
  // The hook is static and refers to the local counter, so it is cleared before that counter goes
  // out of scope.
  UI_TipBillboard::Ac_CallTipInUpBillboard = nullptr;
}

}  // namespace
}  // namespace social_testing
