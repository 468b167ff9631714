#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// A step of the new-player guide.
class LobbyGuidePoint : public engine::Component {
 public:
  // True while a guide step runs.
  inline static bool b_guideDoing = false;
  // The last finished guide step; the battle's guide checks press on at steps 2 and 5.
  inline static int _lastOverGuideID = 0;

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    b_guideDoing = false;
    _lastOverGuideID = 0;
  });
};
