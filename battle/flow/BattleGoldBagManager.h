#pragma once
#include <functional>

#include "engine/core/ProcessState.h"

namespace engine {
class Transform;
}

// The ground gold bags of the XunHuan field.
class BattleGoldBagManager {
 public:
  // A tap on the field hit a gold bag: the bag's transform, and whether the
  // bag was collected by something other than the player's tap.
  inline static std::function<void(engine::Transform*, bool)> Ac_TouchGet;
};

inline const bool kBattleGoldBagManagerRegistered =
    engine::ProcessState::Register([] { BattleGoldBagManager::Ac_TouchGet = nullptr; });
