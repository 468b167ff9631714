#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The summon's card display. Its screen is not part of this client yet: the
// new-hero boxes asked for are recorded, for the screen to show once it exists.
class NormalModeGaChaShowCard : public engine::Component {
 public:
  struct NewRoleBox {
    int chKey = 0;
    int type = 0;
    bool show = false;
    bool operator==(const NewRoleBox&) const = default;
  };
  inline static std::vector<NewRoleBox> newRoleBoxes;

  void ShowNewRoleBox(int chKey, int type, bool show) { newRoleBoxes.push_back({chKey, type, show}); }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { newRoleBoxes.clear(); });
};
