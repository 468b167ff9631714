#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class MapCube;

// Upgrade points of a map cell against the maximum of the constants table.
class LevelPoints : public engine::Component {
 public:
  engine::Ref<engine::Text> pointNow, pointFull;
  void SetPointNow(const MapCube& cell);

 protected:
  void Start() override;
};
