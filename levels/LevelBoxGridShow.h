#pragma once
#include <functional>
#include <vector>

#include "data/LevelDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// The XunHuan strip of the battle screen: eight consecutive layers of the current
// table, cleared, current or locked, the locked and current ones with a drop preview.
class LevelBoxGridShow : public engine::Component {
 public:
  static constexpr int _showCount = 8;
  enum PointState { kLocked = 0, kCurrent = 1, kCleared = 2, kBeyond = 3 };

  // Rebuilds the live strip; the battle flow calls it after every XunHuan step.
  inline static std::function<void()> Ac_Reset;
  // Ac_Reset when a strip is live.
  static void CallReset() {
    if (Ac_Reset) Ac_Reset();
  }

  std::vector<engine::Ref<engine::GameObject>> points, pointSeasons;
  int _nextLayer = 0;

  void ResetLevelPoints();
  void SetPoint(engine::GameObject* point, int state, const LevelDataClass& row, int line);
  void CheckShowItemChat(engine::GameObject* showItem, const LevelDataClass& row);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static LevelBoxGridShow* live_ = nullptr;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_Reset = nullptr;
    live_ = nullptr;
  });
};
