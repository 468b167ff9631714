// Task progress: events counted on the task lines that listen to them, and
// the changed lines uploaded one list at a time.
#include <charconv>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "social/UI_Task.h"
#include "state/SaveManager.h"

namespace {

// TaskSave looks this text up in maps that SettingTaskToDic fills under TaskProgressKey, so both
// must spell a key alike: the type as a number, "=", then the id.
std::string TaskKey(TaskType type, const std::string& id) {
  return std::to_string(static_cast<int>(type)) + "=" + id;
}

// "difficulty|level" as two numbers; nullopt for any other text.
std::optional<std::pair<int, int>> LevelNumbers(const std::string& levelID) {
  const std::size_t bar = levelID.find('|');
  if (bar == std::string::npos) return std::nullopt;
  // from_chars must use up the whole piece, so stray text, blanks and overflow all give nullopt.
  // "3|405" reads as 3 and 405, while "3|405|1" fails because the second piece stops at its bar.
  auto number = [](std::string_view t) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
  };
  const std::string_view text(levelID);
  const auto diff = number(text.substr(0, bar));
  const auto level = number(text.substr(bar + 1));
  if (!diff || !level) return std::nullopt;
  return std::make_pair(*diff, *level);
}

}  // namespace

// A TaskKind holds pointers to this object's own maps and tables, so a copied TaskKind still
// changes the real data. "week" has to stay last while TaskKindOf uses the last entry as its
// fallback.
std::vector<SaveManager::TaskKind> SaveManager::TaskKinds() {
  return {{"main", &dic_taskMainKey_lines, &dic_taskMainLine_overCount, &dic_TaskOverSave_Main, &dataTaskMainM},
          {"branch", &dic_taskBranKey_lines, &dic_taskBranLine_overCount, &dic_TaskOverSave_Branch, &dataTaskBranchM},
          {"daily", &dic_taskDailyKey_lines, &dic_taskDailyLine_overCount, &dic_TaskOverSave_Daily, &dataTaskDailyM},
          {"week", &dic_taskWeekKey_lines, &dic_taskWeekLine_overCount, &dic_TaskOverSave_Week, &dataTaskWeekM}};
}

SaveManager::TaskKind SaveManager::TaskKindOf(const std::string& kind) {
  const auto kinds = TaskKinds();
  for (const TaskKind& k : kinds)
    if (kind == k.name) return k;
  return kinds.back();
}

// The maps should be empty beforehand: lines are appended, and a line listed twice under a key
// would be counted twice for one event.
void SaveManager::SetTaskToDic() {
  for (const TaskKind& k : TaskKinds()) *k.keyMap = SettingTaskToDic(k.table->get(), std::move(*k.keyMap));
}

// The row index is the line number used for counts and uploads. Rows with the same key share one
// list in ascending order, and a missing table hands the map back unchanged.
SaveManager::TaskKeyMap SaveManager::SettingTaskToDic(const TaskDataClassObject* table, TaskKeyMap dic) {
  if (!table || !table->Table || !table->Table->Rows) return dic;
  const auto& rows = *table->Table->Rows;
  for (std::size_t line = 0; line < rows.size(); ++line)
    dic[TaskProgressKey(rows[line])].push_back(static_cast<int>(line));
  return dic;
}

// One event may move lines in all four kinds; they are counted at once and their entries leave
// together in a single upload. When no line listens, no coroutine starts.
void SaveManager::AddTaskMainAndSave(TaskType type, const std::string& id, int _addCount) {
  const std::string key = TaskKey(type, id);
  std::vector<std::string> entries;
  for (const TaskKind& k : TaskKinds()) {
    auto got = TaskSave(key, k.name, *k.keyMap, *k.overSave, k.table->get(), _addCount);
    entries.insert(entries.end(), got.begin(), got.end());
  }
  if (!entries.empty()) StartCoroutine(SaveTaskLodingIE(std::move(entries)));
}

// The maps passed in are only read here. SaveTaskCount finds the ones it changes through kind, so
// kind must name the same maps.
std::vector<std::string> SaveManager::TaskSave(const std::string& key, const std::string& kind,
                                               const TaskKeyMap& keyMap, const Dic<int, bool>& overSave,
                                               const TaskDataClassObject* table, int _addCount) {
  std::vector<std::string> entries;
  const std::vector<int>* lines = keyMap.Find(key);
  if (!lines) return entries;
  const int rowCount = table && table->Table && table->Table->Rows ? table->Count() : 0;
  for (int line : *lines) {
    // Presence alone marks a line as finished, whatever bool is stored with it.
    if (overSave.ContainsKey(line)) continue;
    // AddTaskCount indexes the table with this line, so the bound is checked first. Without a
    // table rowCount is 0 and each unfinished line is logged and skipped.
    if (line >= rowCount) {
      engine::Debug::LogError("任务表中没有该Line:" + std::to_string(line));
      continue;
    }
    SaveTaskCount(kind, line, _addCount);
    entries.push_back(kind + "|" + std::to_string(line) + "|" + std::to_string(_addCount));
  }
  return entries;
}

void SaveManager::SaveTaskCount(const std::string& kind, int _line, int _addCount) {
  const TaskKind k = TaskKindOf(kind);
  AddTaskCount(*k.overSave, Loaded(*k.table, k.name), *k.counts, _line, _addCount);
}

// With 5 needed, events of 3 and 2 finish a summing line at 5, but a highest-value line stays at 3
// until a single event brings 5 or more.
void SaveManager::AddTaskCount(Dic<int, bool>& overSave, const TaskDataClassObject& table, Dic<int, int>& counts,
                               int _line, int _addCount) {
  const TaskDataClass row = table[_line];
  if (TaskKeepsHighest(row)) ReplaceNewTaskCount(counts, _line, _addCount);
  else AddToTaskOverCount(counts, _line, _addCount);
  if (counts[_line] >= row._needCoun) overSave[_line] = true;
}

void SaveManager::ReplaceNewTaskCount(Dic<int, int>& counts, int _line, int _addCount) {
  const int* have = counts.Find(_line);
  if (!have || _addCount > *have) counts[_line] = _addCount;
}

void SaveManager::AddToTaskOverCount(Dic<int, int>& counts, int _line, int _addCount) {
  counts[_line] += _addCount;
}

// Only an existing count is reset. The finished mark stays, so TaskSave keeps skipping a completed
// line.
void SaveManager::ClearTaskCount(const std::string& kind, int _line) {
  const TaskKind k = TaskKindOf(kind);
  if (int* have = k.counts->Find(_line)) *have = 0;
}

// XunHuan returns early because its level id goes to main tasks only, by a path of its own. The
// other modes offer the level id to all four kinds, and those with a base id send a second event
// for the mode.
void SaveManager::CheckSaveTask() {
  if (levelMode == LevelMode::XunHuan) {
    AddTaskMainAndSave(TaskType::typeLevelOver, "40000", 1);
    SaveXunHuanLevelTaskToDownhill(_getLevelID);
    return;
  }
  AddTaskMainAndSave(TaskType::assignLevelOver, _getLevelID, 1);
  const char* base = nullptr;
  switch (levelMode) {
    case LevelMode::Challenge: base = "10000"; break;
    case LevelMode::ChongTu: base = "30000"; break;
    case LevelMode::PaTa: base = "20000"; break;
    case LevelMode::Season: base = "50000"; break;
    default: break;
  }
  if (base) AddTaskMainAndSave(TaskType::typeLevelOver, base, 1);
}

// The gathered list is emptied first so that entries of the previous victory are not sent again.
// Whatever is counted below then leaves as one upload.
void SaveManager::SaveXunHuanLevelTaskToDownhill(const std::string& levelID) {
  ClearsaveMianTaskTypeSaveLine();
  if (UI_Task::me && UI_Task::me->ui_taskMain) {
    const std::string t = UI_Task::me->ui_taskMain->MyID();
    if (UI_Task::me->ui_taskMain->MyTaskType() == TaskType::assignLevelOver &&
        t.find("|40") != std::string::npos && t != levelID) {
      // A task at "3|405" is caught up by winning "3|407" or "4|407", but not by "2|407" or
      // "3|404". If either id is not two numbers, nothing is forced.
      const auto task = LevelNumbers(t);
      const auto level = LevelNumbers(levelID);
      // The player passed the task's level without it being counted.
      if (task && level && level->first >= task->first && task->second < level->second) {
        engine::Debug::Log("发现该主线任务被卡, 强制完成" + t);
        SaveOnlyTaskMain(TaskType::assignLevelOver, t, 1);
      }
    }
  }
  SaveOnlyTaskMain(TaskType::assignLevelOver, levelID, 1);
  SaveOnlyTaskMainToServer();
}

// Counts on the device right away but only gathers the entries; SaveOnlyTaskMainToServer sends
// them.
void SaveManager::SaveOnlyTaskMain(TaskType type, const std::string& id, int _addCount) {
  if (!saveMianTaskType_saveLine) saveMianTaskType_saveLine.emplace();
  auto got = TaskSave(TaskKey(type, id), "main", dic_taskMainKey_lines, dic_TaskOverSave_Main, dataTaskMainM.get(),
                      _addCount);
  saveMianTaskType_saveLine->insert(saveMianTaskType_saveLine->end(), got.begin(), got.end());
}

void SaveManager::SaveOnlyTaskMainToServer() {
  // Each upload owns a copy: the next victory empties and refills the gathered list.
  if (saveMianTaskType_saveLine && !saveMianTaskType_saveLine->empty())
    StartCoroutine(SaveTaskLodingIE(*saveMianTaskType_saveLine));
}

void SaveManager::ClearsaveMianTaskTypeSaveLine() {
  if (saveMianTaskType_saveLine) saveMianTaskType_saveLine->clear();
}

// The list is taken by value because the coroutine may live on for several frames. savedTask is
// only read here, so other code must clear it before a waiting upload can go on.
engine::Routine SaveManager::SaveTaskLodingIE(std::vector<std::string> entries) {
  if (UI_Task::me) UI_Task::me->ResetOutTaskShow(entries);
  while (savedTask) co_await engine::NextFrame{};
  if (!PlayFabManager::me) {
    engine::Debug::LogError("任务上传失败：没有后端对象");
    co_return;
  }
  PlayFabManager::me->SaveToServer_Task(entries);
}
