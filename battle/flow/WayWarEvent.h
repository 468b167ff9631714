#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class GetWaypoint;

// A timed route event: shows an object for a while, then removes a block and unlocks a route.
class WayWarEvent : public engine::Component {
 public:
  engine::Ref<GetWaypoint> openWay;
  int _delayTime = 0;
  engine::Ref<engine::GameObject> trueObject;
  float _trueObjLifeTime = 0;
  engine::Ref<engine::GameObject> blockObject;
  float _blockDelay = 0;
  bool b_haveEvent = false;
  int _waveInt = 0;
  int _eventLifeTime = 0;

  // Fired by the scene; nothing in the game's code calls it.
  void GoWayWarEvent();

 protected:
  void Start() override;

 private:
  engine::Routine EventRoutine();
  engine::Routine TrueObjectRoutine();
};
