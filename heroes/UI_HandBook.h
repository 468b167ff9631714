#pragma once
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"

// The handbook's seen marks. Its screen is not part of this client yet: a mark
// is only recorded, for the screen to show once it exists.
class UI_HandBook {
 public:
  struct Active {
    std::string kind;
    int row = 0;
    int star = 0;
  };
  // Marks seen this run, oldest first.
  inline static std::vector<Active> activated;

  static void ActiveOne(const std::string& kind, int row, int star) { activated.push_back({kind, row, star}); }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { activated.clear(); });
};
