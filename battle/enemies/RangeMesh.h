#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

// The range indicator shown around a hero while it is inspected or dragged: it
// keeps the units inside it and has the enemies inside show their outline.
class RangeMesh : public engine::Component, public engine::TriggerReceiver {
 public:
  static constexpr float kRadius = 10;
  // Entries are ignored while set; the battle controller clears it when it shows the indicator.
  bool lockEnter = false;
  std::vector<engine::Ref<engine::BoxCollider>> saveTankList;
  // Drops the outline of every listed enemy, locks entries and empties the list.
  void ResetAllColor();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;
};
