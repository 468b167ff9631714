#include "state/TeamDataManager.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "state/SaveManager.h"

namespace {

bool InXunHuan() { return SaveManager::me && SaveManager::me->levelMode == LevelMode::XunHuan; }

}  // namespace

void TeamDataManager::SaveLocalMyTeamData() {
  if (!InXunHuan()) return;
  engine::Debug::Log("【local保存阵容】");
  dic_chKey_mapCubeID_My.clear();
  std::vector<int>& inTeam = SaveManager::me->inTeamList;
  inTeam.clear();
  if (!GameManager::gameManager) return;
  for (const auto& ref : GameManager::gameManager->mapCubeList) {
    const MapCube* cell = ref.get();
    if (!cell || !cell->tankGO) continue;
    const std::string& name = cell->gameObject()->name();
    if (name.empty()) continue;
    const auto eq = name.find('=');
    const auto number = eq == std::string::npos ? std::nullopt : ListText::ParseInt(name.substr(eq + 1));
    if (!number) continue;
    const int id = *number + (name.find('P') != std::string::npos ? 100 : 0);
    dic_chKey_mapCubeID_My.TryAdd(cell->_tankLine, id);
    if (std::find(inTeam.begin(), inTeam.end(), cell->_tankLine) == inTeam.end()) inTeam.push_back(cell->_tankLine);
  }
}

void TeamDataManager::ServerSaveXunHuanTeam() {
  if (!InXunHuan()) return;
  _time = 0;
  b_saveDelayRunning = true;
}
