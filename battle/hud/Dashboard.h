#pragma once
#include <cstdint>
#include <map>

#include "engine/core/ProcessState.h"

class TankAI;

// Damage statistics of the running battle, by hero key.
class Dashboard {
 public:
  // Damage borne per hero key in this battle (64-bit: totals can pass 2^31).
  inline static std::map<int, std::int64_t> dic_bearDamage;

  static void ClearData() {
    (void)kResetRegistered;
    dic_bearDamage.clear();
  }
  static void SaveStatData_Bear(int chKey, int damage) {
    if (chKey == -1) return;
    dic_bearDamage[chKey] += damage;
  }
  // Heals are not recorded.
  static void SaveStatData_Heal(TankAI* tank, int heal) {
    (void)tank;
    (void)heal;
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] { dic_bearDamage.clear(); });
};
