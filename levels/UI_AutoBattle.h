#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"

// The auto-battle panel, as far as the shop needs it: the held counts of the
// three auto-battle cards (items 5, 6 and 8) on its labels, recounted after a buy.
class UI_AutoBattle : public engine::Component {
 public:
  inline static UI_AutoBattle* me = nullptr;
  static constexpr int kCards[3] = {5, 6, 8};
  engine::Ref<engine::Text> tx_count[3];
  int counts[3] = {0, 0, 0};

  static bool IsCard(int item) { return item == kCards[0] || item == kCards[1] || item == kCards[2]; }
  void RefreshCount() {
    for (int i = 0; i < 3; ++i) {
      const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(kCards[i]) : nullptr;
      counts[i] = n ? *n : 0;
      if (tx_count[i]) tx_count[i]->SetText(std::to_string(counts[i]));
    }
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
