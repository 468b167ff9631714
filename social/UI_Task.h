#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The task screen, as far as task progress needs it: the main task it shows,
// the row refresh and the tips of completed lines. It records what it is asked.
class UI_Task : public engine::Component {
 public:
  // The row of the main task the screen shows.
  struct TaskRow {
    std::string id;
    TaskType type = TaskType::assignLevelOver;
    const std::string& MyID() const { return id; }
    TaskType MyTaskType() const { return type; }
  };

  inline static UI_Task* me = nullptr;
  std::optional<TaskRow> ui_taskMain;

  // Entries ("kind|line|n") of each refresh and each tip request, in order.
  std::vector<std::vector<std::string>> refreshedRows;
  std::vector<std::vector<std::string>> billTips;

  void ResetOutTaskShow(const std::vector<std::string>& entries) { refreshedRows.push_back(entries); }
  void ShowTaskBillTips(const std::vector<std::string>& entries) { billTips.push_back(entries); }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
