#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The Challenge mode panel of the battle field: plays left per challenge type, the
// total, and the nine level buttons locked by type when a type has no play left.
class UI_LevelMode_Challenge : public engine::Component {
 public:
  inline static UI_LevelMode_Challenge* me = nullptr;
  static constexpr int _maxCount = 3;
  static constexpr int _typeMaxID = 2;
  static constexpr float kSetUpDelay = 1.0f;

  engine::OrderedMap<int, int> type_remainCount;
  std::array<engine::Ref<engine::TextBase>, _typeMaxID + 1> tx_remainCounts;
  engine::Ref<engine::TextBase> tx_remainCount_input;
  // One per line of the Challenge table; index = line.
  std::vector<engine::Ref<engine::Button>> btns;
  bool b_awakeSetOver = false;

  void AwakeSet();
  bool B_TypeLevelIsOpen(int type) const;
  void TypeLock(int type);
  static void LockBtn(engine::Button* button);
  static std::array<int, 3> TypeBtnIds(int type);
  // After a won Challenge battle (not an ad replay) of that type.
  void MinusLocalCount(int type);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine AwakeSetLater();
  void ShowType(int type, int shown);
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
