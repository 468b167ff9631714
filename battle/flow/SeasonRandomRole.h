#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class MapCube;

// The Season starting-hero panel: for each newly opened cell it pauses the game
// and offers up to three heroes drawn from the Season line-up not yet placed.
class SeasonRandomRole : public engine::Component {
 public:
  static constexpr int kSlots = 3;
  std::vector<engine::Ref<engine::Transform>> heads;
  std::vector<engine::Ref<engine::Transform>> miniMapPoint;
  engine::Ref<engine::Transform> miniMapMark;
  // The pool: keys of the Season line-up not yet placed in this battle.
  inline static std::vector<int> seasonTeamChKey;
  engine::Ref<MapCube> targetMap;
  // Keys offered in the slots, in slot order.
  std::vector<int> offers;

  static void TeamChkeyInit();
  void ShowRoleSelect(MapCube* mapCube, unsigned char _queue);
  void ShowMiniMap(unsigned char _queue);
  void SelectOne(int _chKey);
  void ClearMe();

 private:
  void ShowSlot(engine::Transform* slot, int key);
  inline static const bool registered_ = engine::ProcessState::Register([] { seasonTeamChKey.clear(); });
};
