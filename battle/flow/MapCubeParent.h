#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class MapCube;

// The cell group of a battle scene: table, ground and NPC cells, the template
// cell of the heroes' own cells, and the Season queue that opens cells one by one.
class MapCubeParent : public engine::Component {
 public:
  inline static MapCubeParent* me = nullptr;
  engine::Ref<engine::Transform> tableMapCubeParent, groundMapCubeParent, npcMapCubeParent;
  engine::Ref<MapCube> mapcube_firstUse;
  std::vector<std::string> modeSeason_Queue;
  int _showCount = 0;

  void MoveToNewLevelPos();
  void ModeShow(int _waveOver);
  void RebackHidedPoint();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Transform* FindCell(const std::string& name) const;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
