#pragma once
#include <vector>

#include "engine/core/ProcessState.h"

// The ChongTu mode's enemy-base side: the hero lines it may still field.
class TYModeManager {
 public:
  // Lines the enemy base may field again; a fallen enemy-base hero returns its line here.
  inline static std::vector<int> choiceTankLines;
  static void ReturnLine(int line) {
    (void)kResetRegistered;
    choiceTankLines.push_back(line);
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { choiceTankLines.clear(); });
};
