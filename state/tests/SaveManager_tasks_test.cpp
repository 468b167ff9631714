/*
 * Runs task events through SaveManager and follows them to the task window and the backend.
 * SetTaskToDic first maps each "type=id" key to the table lines that wait for it.
 * AddTaskMainAndSave, or CheckSaveTask after a victory, looks up that key, updates the counts,
 * hands UI_Task rows of the form "kind|line|amount" and sends the same rows as one SaveTaskMain
 * call. The rows are there at once, but billTips and the lowering of SaveManager::savedTask need
 * the answer, so a test must run frames before it checks them.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "platform/backend/FaultInjector.h"
#include "social/UI_Task.h"
#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using Entries = std::vector<std::string>;

// The id is the second half of the lookup key and need is the count at which the line is done.
TaskDataClass Task(TaskType type, std::string id, int need) {
  TaskDataClass t{};
  t.type = type;
  t.id = std::move(id);
  t._needCoun = need;
  return t;
}

// Task counting and upload against the embedded backend with the demo tables.
class SaveManagerTasksTest : public StateTest {
 protected:
  void SetUp() override {
    serverTables_ = std::string(VARO_SOURCE_DIR) + "/assets/tables";
    StateTest::SetUp();
    Login();
    engine::GameObject::Create("PlayFab")->AddComponent<PlayFabManager>();
    s_ = MakeLoadedHolder();
    Frames(2);
    s_->dataTaskMainM = Holder<TaskDataClassObject>({
        Task(TaskType::assignLevelOver, "1|40005", 1),  // 0
        Task(TaskType::assignLevelOver, "1|40008", 1),  // 1
        Task(TaskType::roleLevelTo, "replace", 20),     // 2
        Task(TaskType::assignLevelOver, "1|40008", 3),  // 3
        Task(TaskType::typeLevelOver, "30000", 1),      // 4
        Task(TaskType::typeLevelOver, "40000", 5),      // 5
    });
    s_->dataTaskBranchM = Holder<TaskDataClassObject>({Task(TaskType::buyRole, "0", 3)});
    s_->dataTaskDailyM = Holder<TaskDataClassObject>(
        {Task(TaskType::assignLevelOver, "1|40008", 1), Task(TaskType::typeLevelOver, "40000", 5)});
    s_->dataTaskWeekM = Holder<TaskDataClassObject>({Task(TaskType::ADCount, "0", 2)});
    for (auto* m : {&s_->dic_taskMainKey_lines, &s_->dic_taskBranKey_lines, &s_->dic_taskDailyKey_lines,
                    &s_->dic_taskWeekKey_lines})
      m->clear();
    // Merging appends to lines already in a map, so the four maps are emptied above; otherwise
    // lines of the tables loaded earlier would mix with these.
    s_->SetTaskToDic();
    task_ = engine::GameObject::Create("UI_Task")->AddComponent<UI_Task>();
  }

  std::unique_ptr<platform::backend::Transport> WrapTransport(
      std::unique_ptr<platform::backend::Transport> embedded) override {
    // The raw pointer is taken before the transport is handed over. The receiver owns the object,
    // and recorder_ may be used only while that owner keeps it.
    auto r = std::make_unique<backend_testing::RecordingTransport>(std::move(embedded));
    recorder_ = r.get();
    return r;
  }

  // The entries of every "SaveTaskMain" the client sent, in order.
  std::vector<std::string> SentLists() {
    std::vector<std::string> out;
    // The recorder sees calls to other functions too, so the list is filtered by name; the default
    // "" covers bodies that carry no FunctionName.
    for (const auto& [api, body] : recorder_->calls)
      if (body.value("FunctionName", "") == "SaveTaskMain") out.push_back(body["FunctionParameter"]["rc_taskID"]);
    return out;
  }
  // Gives an empty list when nothing was refreshed, because back() on an empty vector is
  // undefined.
  Entries LastRefresh() { return task_->refreshedRows.empty() ? Entries{} : task_->refreshedRows.back(); }

  SaveManager* s_ = nullptr;
  UI_Task* task_ = nullptr;
  backend_testing::RecordingTransport* recorder_ = nullptr;
};

TEST_F(SaveManagerTasksTest, KeyMapsListLinesInTableOrderPerKind) {
  // The number before "=" is the value of the TaskType: 0 for assignLevelOver, 4 for roleLevelTo.
  EXPECT_EQ(s_->dic_taskMainKey_lines.at("0=1|40008"), (std::vector<int>{1, 3}));
  EXPECT_EQ(s_->dic_taskDailyKey_lines.at("0=1|40008"), (std::vector<int>{0}));
  EXPECT_EQ(s_->dic_taskMainKey_lines.at("4=replace"), (std::vector<int>{2}));
  // A second table merged in appends its lines to the keys already there.
  auto merged = SaveManager::SettingTaskToDic(s_->dataTaskDailyM.get(), s_->dic_taskMainKey_lines);
  // The appended 0 is a daily line. A merged map no longer tells which table a line number belongs
  // to.
  EXPECT_EQ(merged.at("0=1|40008"), (std::vector<int>{1, 3, 0}));
}

TEST_F(SaveManagerTasksTest, AnEventCountsEveryKindInOrderAndSkipsFinishedLines) {
  s_->AddTaskMainAndSave(TaskType::assignLevelOver, "1|40008", 1);
  EXPECT_EQ(LastRefresh(), (Entries{"main|1|1", "main|3|1", "daily|0|1"}));
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(1), 1);
  EXPECT_TRUE(s_->dic_TaskOverSave_Main.at(1));  // target 1 reached at once
  // At 1 of 3 the line has no entry at all. A missing key means unfinished, true means done and
  // false means claimed.
  EXPECT_FALSE(s_->dic_TaskOverSave_Main.ContainsKey(3));
  Frames(5);
  EXPECT_EQ(SentLists(), (std::vector<std::string>{"['main|1|1','main|3|1','daily|0|1']"}));
  EXPECT_EQ(task_->billTips, (std::vector<Entries>{{"main|1|1", "main|3|1", "daily|0|1"}}));
  EXPECT_FALSE(SaveManager::savedTask);

  // Done (true) and claimed (false) lines gain nothing; a count reaching the target exactly is done.
  s_->dic_TaskOverSave_Daily[0] = false;
  s_->AddTaskMainAndSave(TaskType::assignLevelOver, "1|40008", 2);
  // The row carries the amount added, not the new total: 2 is sent while the count goes from 1 to
  // 3.
  EXPECT_EQ(LastRefresh(), (Entries{"main|3|2"}));
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(3), 3);
  EXPECT_TRUE(s_->dic_TaskOverSave_Main.at(3));

  // Nothing listens: nothing counted, nothing sent.
  Frames(5);
  // The baseline is taken after the frames above, when the previous upload has already gone out.
  const auto sent = SentLists().size();
  s_->AddTaskMainAndSave(TaskType::assignLevelOver, "1|40008", 1);
  s_->AddTaskMainAndSave(TaskType::buyItem, "7", 1);
  Frames(5);
  EXPECT_EQ(SentLists().size(), sent);
}

TEST_F(SaveManagerTasksTest, ReplaceLinesKeepTheHighestReport) {
  // Counts of "replace" lines are not summed. A report of 10 leaves the 12 in place but is still
  // shown and sent with its own value; 15 then raises the count.
  s_->dic_taskMainLine_overCount[2] = 12;
  s_->AddTaskMainAndSave(TaskType::roleLevelTo, "replace", 10);
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(2), 12);
  EXPECT_EQ(LastRefresh(), (Entries{"main|2|10"}));
  s_->AddTaskMainAndSave(TaskType::roleLevelTo, "replace", 15);
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(2), 15);
  s_->ClearTaskCount("main", 2);
  EXPECT_EQ(s_->dic_taskMainLine_overCount.at(2), 0);
  s_->ClearTaskCount("other", 0);  // any other text names the week tasks; no count there stays none
  EXPECT_FALSE(s_->dic_taskWeekLine_overCount.ContainsKey(0));
}

TEST_F(SaveManagerTasksTest, VictoriesCountTheLevelAndTheModeBase) {
  struct Case {
    LevelMode mode;
    Entries expect;
  } cases[] = {
      {LevelMode::ChongTu, {"main|4|1"}},
      {LevelMode::BossFight, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    task_->refreshedRows.clear();
    s_->dic_TaskOverSave_Main.clear();
    s_->levelMode = c.mode;
    s_->_getLevelID = "1|40008";
    s_->CheckSaveTask();
    std::vector<Entries> expect = {{"main|1|1", "main|3|1", "daily|0|1"}};
    if (!c.expect.empty()) expect.push_back(c.expect);
    EXPECT_EQ(task_->refreshedRows, expect);
    s_->dic_TaskOverSave_Daily.clear();
  }
}

// The repair needs a shown level of the same difficulty that lies before the level just won:
// 1|40005 qualifies against 1|40008, while 2|40005 and 1|40008 itself do not.
TEST_F(SaveManagerTasksTest, XunHuanRepairsAStuckMainTaskOnlyWhenItWasPassed) {
  struct Case {
    const char* shown;
    Entries mainUpload;
  } cases[] = {
      {"1|40005", {"main|0|1", "main|1|1", "main|3|1"}},
      {"2|40005", {"main|1|1", "main|3|1"}},
      {"1|40008", {"main|1|1", "main|3|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    task_->refreshedRows.clear();
    s_->dic_TaskOverSave_Main.clear();
    s_->dic_TaskOverSave_Daily.clear();
    s_->dic_taskMainLine_overCount.clear();
    Log().Clear();
    // The main card shows a line of its own table.
    auto* card = engine::GameObject::Create("main")->AddComponent<UI_TaskChild>();
    card->thisType = "main";
    card->dataTask = Holder<TaskDataClassObject>({Task(TaskType::assignLevelOver, c.shown, 1)});
    task_->ui_taskMain = card;
    s_->levelMode = LevelMode::XunHuan;
    s_->_getLevelID = "1|40008";
    s_->CheckSaveTask();
    // The loop task first, on every kind; then the main-only upload.
    ASSERT_EQ(task_->refreshedRows.size(), 2u);
    EXPECT_EQ(task_->refreshedRows[0], (Entries{"main|5|1", "daily|1|1"}));
    EXPECT_EQ(task_->refreshedRows[1], c.mainUpload);
    EXPECT_EQ(s_->dic_taskMainLine_overCount.ContainsKey(0), c.mainUpload.size() == 3);
    EXPECT_EQ(Log().Contains("发现该主线任务被卡, 强制完成1|40005"), c.mainUpload.size() == 3);
    Frames(5);
  }
}

TEST_F(SaveManagerTasksTest, ALinePastItsTableIsLoggedAndSkipped) {
  s_->dic_taskMainKey_lines["16=9"] = {99, 0};
  s_->dataTaskMainM->Set(0, Task(TaskType::buyItem, "9", 4));
  s_->AddTaskMainAndSave(TaskType::buyItem, "9", 1);
  EXPECT_TRUE(Log().Contains("任务表中没有该Line:99"));
  EXPECT_EQ(LastRefresh(), (Entries{"main|0|1"}));
}

TEST_F(SaveManagerTasksTest, UploadsRunOneAtATime) {
  client().faults().Add(platform::backend::Fault{platform::backend::FaultKind::Delay, "SaveTaskMain", 1, 1.0f});
  s_->AddTaskMainAndSave(TaskType::assignLevelOver, "1|40008", 1);
  // This event arrives while the first upload is still open. It is counted at once, but its rows
  // wait and go out later as a list of their own.
  s_->AddTaskMainAndSave(TaskType::buyRole, "0", 1);
  EXPECT_TRUE(SaveManager::savedTask);
  Frames(30);  // half a second: the first answer is still on its way
  EXPECT_EQ(SentLists().size(), 1u);
  // 90 frames make 1.5 seconds, which is past the delay of one second, so the held list has been
  // sent and answered too.
  Frames(60);
  EXPECT_EQ(SentLists(), (std::vector<std::string>{"['main|1|1','main|3|1','daily|0|1']", "['branch|0|1']"}));
  EXPECT_EQ(task_->billTips.size(), 2u);
  EXPECT_FALSE(SaveManager::savedTask);
}

TEST_F(SaveManagerTasksTest, ResendsAreCountedAndEndInTheReturnToLogin) {
  // With -1 the fault stays in force for every send, so only the retry limit can end the loop.
  client().faults().Add(platform::backend::Fault{platform::backend::FaultKind::Error, "SaveTaskMain", -1, 0,
                                                 platform::backend::errors::kFailedToReceive});
  s_->AddTaskMainAndSave(TaskType::buyRole, "0", 1);
  Frames(20);
  // Sent once and resent while the shared counter stayed below 6; then the pop-up
  // (here, without one, the return to login) lowers the flag for the next login.
  EXPECT_EQ(Log().Count("链接失败，重新尝试保存任务"), 6);
  EXPECT_FALSE(SaveManager::savedTask);
}

}  // namespace
}  // namespace state_testing
