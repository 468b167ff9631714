#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The hero picker of the battle's head bar.
class UI_BattleHeadBox : public engine::Component {
 public:
  inline static UI_BattleHeadBox* me = nullptr;
  // The head last chosen by a tap.
  engine::Ref<engine::GameObject> selectTankHead;
  // Picks the tapped head for placement (the picker's own behaviour is not built yet).
  void PlaceSelectRole() {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
