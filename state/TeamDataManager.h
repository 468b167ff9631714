#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"

// The line-up manager: the player's saved line-ups, and the opponent's hero
// data that an enemy-base battle reads in place of the player state.
class TeamDataManager : public engine::Component {
 public:
  template <class K, class V>
  using Dic = engine::OrderedMap<K, V>;

  inline static TeamDataManager* me = nullptr;
  Dic<int, int> dic_ChKey_Level;
  Dic<int, Dic<int, int>> dic_ChKey_TalentIDs;
  Dic<int, int> dic_TalentLine_Level;
  // The saved line-up has been read from the backend.
  bool b_serverGetTeamDataOver = false;
  // Own XunHuan line-up: hero key to cell id.
  Dic<int, int> dic_chKey_mapCubeID_My;
  // Line-ups of other modes by mode name ("season").
  Dic<std::string, std::vector<int>> dic_TeamDataOtherMode;
  // The upload delay: running flag and game seconds since the last placement.
  bool b_saveDelayRunning = false;
  float _time = 0;

  // XunHuan only: rebuilds the own line-up from the battle's cells that hold a hero.
  void SaveLocalMyTeamData();
  // XunHuan only: (re)starts the ten-second upload delay.
  void ServerSaveXunHuanTeam();

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
