#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"

// The hero summon screen.
class NormalModeGaChaRole : public engine::Component {
 public:
  // Terms of the two heroes of the current up pool.
  inline static std::string upPoolRoleA_LG;
  inline static std::string upPoolRoleB_LG;

  // The player's summon level from the summon points (third entry of the detail list).
  static int GachaLevel() {
    if (!SaveManager::me || SaveManager::me->list_GachaPointDetail.size() < 3) return 1;
    const int points = SaveManager::me->list_GachaPointDetail[2];
    return points >= 470 ? 5 : points >= 170 ? 4 : points >= 70 ? 3 : points >= 20 ? 2 : 1;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    upPoolRoleA_LG.clear();
    upPoolRoleB_LG.clear();
  });
};
