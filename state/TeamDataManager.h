#pragma once
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"

// The line-up manager: the opponent's hero data that an enemy-base battle reads
// in place of the player state.
class TeamDataManager : public engine::Component {
 public:
  template <class K, class V>
  using Dic = engine::OrderedMap<K, V>;

  inline static TeamDataManager* me = nullptr;
  Dic<int, int> dic_ChKey_Level;
  Dic<int, Dic<int, int>> dic_ChKey_TalentIDs;
  Dic<int, int> dic_TalentLine_Level;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
