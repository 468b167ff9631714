#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The handbook: records what was collected, and at which star.
class UI_HandBook : public engine::Component {
 public:
  inline static UI_HandBook* me = nullptr;
  std::vector<std::tuple<std::string, int, int>> activated;
  int headResets = 0;
  // Records a kind ("talent", ...), a line and its star.
  void ActiveOne(const std::string& kind, int line, int star) { activated.emplace_back(kind, line, star); }
  void ResetHandBookHeads() { headResets += 1; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
