#pragma once
#include <array>
#include <string>

#include "data/TankDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class TankAI;
class TankStatus;

// One map cell of the battle field and the hero that stands on it. A hero is
// built once on a cell object of its own and stays bound to it: off the field
// that cell is parked as "firstUse"; placing the hero puts its cell in the
// place of the chosen map cell.
class MapCube : public engine::Component {
 public:
  using PosData = std::array<engine::Vector3, 6>;
  static constexpr const char* kParkedName = "firstUse";
  static constexpr const char* kGroundTag = "InGround";
  static constexpr const char* kNpcTag = "NpcGround";

  // Scene layout positions and their working copy, in the order 40000, 40100,
  // 40200, 40300, 50000, 30000.
  engine::Vector3 pos_40000, pos_40100, pos_40200, pos_40300, pos_50000, pos_30000;
  engine::Vector3 posSave_40000, posSave_40100, posSave_40200, posSave_40300, posSave_50000, posSave_30000;
  engine::Ref<engine::GameObject> tankGO;
  engine::Ref<TankStatus> tankButton;
  TankDataClass saveTankData{};
  int levelDamage = 0, levelRange = 0, levelRatetime = 0;
  int _tankLine = 0;
  // A cell of the opponent's side in the enemy-base mode.
  bool iAmEbase = false;
  engine::Ref<engine::GameObject> meDragCom;
  std::string mapeCubeName;
  engine::Ref<TankAI> tankAI;
  engine::Vector3 vector4000{4000, 0, 0};

  // A cell object as the scene builder makes it: tag, name, box on the cell
  // layer, the "+" mark as child 0, and this component.
  static MapCube* NewCell(const std::string& name, const std::string& tag, engine::Transform* parent);

  void BuildTank(const TankDataClass& receivedTankData, bool b_iAmHideTank, TankStatus* tankButton, int chKey);
  // Brings the withdrawn hero of this cell back onto it, with its entrance.
  void TankMoveBackAndReset();
  void DestroyTank(bool b_noFreeze, bool b_firstCreat, bool b_frmDead);
  void DestroyTankIdleIE(bool noFreeze, bool b_firstCreat);
  // The deferred retreat at once (its pending routine dropped).
  void DestroyTankNow(bool noFreeze, bool b_firstCreat);
  void RemoveTank(bool b_notEffect);
  void TankRevival();
  bool CanPlace(int _tankLine) const;
  bool B_PlackError(bool iAmHideTank) const;
  void PlaceBuff_Set(TankAI* tankAI);
  void PlaceBuff_Remove();

  void CreatTankDragCom();
  void MathDragPosion();
  void DragComMoveOut();

  bool HavePosData() const;
  PosData GetPosData() const;
  void SetPosData(const PosData& posArr);
  void StartSet();
  void ChangeToNewLevelPos(int _typeLevelID);
  void MyTankPosToMe();

  void AddToDic();
  void RemoveFrmDic();
  // "+" mark (child 0), when the cell has one.
  engine::GameObject* AddMark() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ResetPool();
  void RemoveHpSlider(bool b_frmDead);
  void RemoveSkill();
  void FreezeTankButton(bool b_noFreeze);
  void DeadModelAndHeadSet(bool b_firstCreat);
  bool B_CanDead() const;
  void EffectChetui();
  // Leaves a fresh empty copy of this cell in its place (skipped for a first
  // park, which has no map place) and parks this cell.
  void ReplaceMapCube(bool leaveCopy = true);
  void MoveBackTankButton();
  void UnEquipSeasonBar();
  engine::Routine DestroyTankIE(bool noFreeze, bool b_firstCreat);
  engine::RoutineHandle destroyRoutine_;
  bool started_ = false;
};
