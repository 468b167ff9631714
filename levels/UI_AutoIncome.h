#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The offline-income panel, as far as the ground gold bags use it.
class UI_AutoIncome : public engine::Component {
 public:
  // The panel waits for the ground gold to be collected before it collects the offline income.
  inline static bool b_needAutoGetincome = false;
  // Collects the offline income after a delay; invoked once the field has been cleared.
  inline static std::function<void()> Ac_GetAllItemDelayGet;

  // Drops the mall bags for a tenth of the offline minutes (at most 480 counted).
  static void CreatBattleGoldBag(int minutes);

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    b_needAutoGetincome = false;
    Ac_GetAllItemDelayGet = nullptr;
  });
};
