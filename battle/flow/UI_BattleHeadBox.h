#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class MapCube;
class TankStatus;

// The hero picker: the battle's head grid listed for an empty cell (or, in a
// team setting, for the line-up being set), sorted and filtered by page.
class UI_BattleHeadBox : public engine::Component {
 public:
  inline static UI_BattleHeadBox* me = nullptr;
  // The head last chosen by a tap.
  engine::Ref<engine::GameObject> selectTankHead;
  engine::Ref<engine::GameObject> toggle_normal, toggle_season;
  engine::Ref<MapCube> touchMapCube;
  int _selectPageID = -1;
  bool b_isGround = false;
  bool b_showALL = false;

  void ShowHeadBox(MapCube* touchMapCube);
  void ShowHideHeads();
  void ShowToggle();
  void ShowHead(TankStatus* head);
  void HideHead(TankStatus* head);
  void SetTouchMapCube(MapCube* cell);
  void PlaceSelectRole();
  void CloseHeadBox();
  void ActiveOrHide();
  void SetHeadChoicePannelPage(int id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Qualifies(const TankStatus* head) const;
  void ResizeGrid();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
