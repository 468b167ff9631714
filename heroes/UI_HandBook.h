#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The handbook. Its screen is not part of this client yet: what was collected,
// and at which star, is only recorded, for the screen to show once it exists.
class UI_HandBook : public engine::Component {
 public:
  struct Active {
    std::string kind;
    int row = 0;
    int star = 0;
    bool operator==(const Active&) const = default;
  };
  inline static UI_HandBook* me = nullptr;
  // Marks seen this run, oldest first; kept without a screen.
  inline static std::vector<Active> activated;
  inline static int headResets = 0;

  // Records a kind ("monster", "talent", ...), a row and its star.
  static void ActiveOne(const std::string& kind, int row, int star) { activated.push_back({kind, row, star}); }
  void ResetHandBookHeads() { headResets += 1; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    me = nullptr;
    activated.clear();
    headResets = 0;
  });
};
