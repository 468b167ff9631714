#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Per-level scene dressing: objects shown, hidden or shrunk by play mode or tutorial level.
class BattleShowHideSet : public engine::Component {
 public:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;
  Objects shows_qumo, hides_qumo;
  Objects shows_chongtu, hides_chongtu, scaleZero_chongtu;
  Objects shows_1_1, hides_1_1, shows_1_2, hides_1_2, shows_1_3, hides_1_3, shows_1_4, hides_1_4, shows_1_5,
      hides_1_5;

 protected:
  void Start() override;
};
