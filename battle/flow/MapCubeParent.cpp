/*
 * Moves the map cells to the layout of the current level and opens the Season cells one by one. At
 * start the active cells under the three group parents get the new level type. In Season, ModeShow
 * sets how many queue cells are active and hands the newest one to the SeasonRandomRole panel,
 * which fills it with a hero. The static me points to the live instance and is cleared only by the
 * instance that set it.
 */
#include "battle/flow/MapCubeParent.h"

#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/SeasonRandomRole.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"

void MapCubeParent::Awake() { me = this; }

void MapCubeParent::Start() { MoveToNewLevelPos(); }

void MapCubeParent::OnDestroy() {
  if (me == this) me = nullptr;
}

void MapCubeParent::MoveToNewLevelPos() {
  if (!IdleModeManager::me) return;
  const int type = SaveManager::me ? SaveManager::me->_xunhuanTypeMinus : 40000;
  for (engine::Transform* group : {tableMapCubeParent.get(), groundMapCubeParent.get(), npcMapCubeParent.get()}) {
    if (!group) continue;
    // Walks a copy of the child list, so a cell that changes the hierarchy while it moves cannot
    // upset the loop.
    const std::vector<engine::Transform*> children = group->children();
    for (engine::Transform* child : children)
      if (child->gameObject()->activeSelf())
        if (auto* cell = child->gameObject()->GetComponent<MapCube>()) cell->ChangeToNewLevelPos(type);
  }
}

engine::Transform* MapCubeParent::FindCell(const std::string& name) const {
  return UIManager::GetChild(transform(), name);
}

void MapCubeParent::ModeShow(int _waveOver) {
  if (!GameManager::B_IsSeason()) return;
  // After wave 3 the count is 4: queue indexes 0 to 3 are shown, and index 3 is the newest cell.
  _showCount = _waveOver <= 0 ? 1 : _waveOver + 1;
  MapCube* newest = nullptr;
  int newestIndex = 0;
  for (int i = 0; i < static_cast<int>(modeSeason_Queue.size()); ++i) {
    engine::Transform* t = FindCell(modeSeason_Queue[static_cast<std::size_t>(i)]);
    // A queue name without a cell is a scene fault: say so and go on with the rest.
    if (!t) {
      engine::Debug::LogError("Season queue names no cell: " + modeSeason_Queue[static_cast<std::size_t>(i)]);
      continue;
    }
    engine::GameObject* go = t->gameObject();
    auto* cell = go->GetComponent<MapCube>();
    if (i < _showCount) {
      if (!go->activeSelf()) {
        go->SetActive(true);
        if (cell && !cell->tankGO)
          if (auto* mark = cell->AddMark()) mark->SetActive(true);
      }
      if (i == _showCount - 1) {
        newest = cell;
        newestIndex = i;
      }
    } else if (go->activeSelf()) {
      go->SetActive(false);
    }
  }
  // A negative value only refreshes the cells. At 0 a missing cell still goes on, so the pool is
  // refilled before ShowRoleSelect logs the error and closes the panel.
  if (_waveOver < 0) return;
  if (_waveOver > 0 && !newest) return;
  SeasonBox* box = GameManager::gameManager ? GameManager::gameManager->seasonBox.get() : nullptr;
  SeasonRandomRole* panel = box ? box->seasonRandomRole.get() : nullptr;
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  if (auto* flip = panel->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  // Must run before ShowRoleSelect, which draws from this pool. Later waves skip it, or heroes
  // already placed would be offered again.
  if (_waveOver == 0) SeasonRandomRole::TeamChkeyInit();
  panel->ShowRoleSelect(newest, static_cast<unsigned char>(newestIndex));
}

void MapCubeParent::RebackHidedPoint() {
  for (const std::string& name : modeSeason_Queue)
    if (engine::Transform* t = FindCell(name); t && !t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
}
