#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RowEnums.h"
#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class EnemyAI;
class GameManager;
class UIManager;


// The wave spawner: walks the level's waves, starts their spawn groups, takes
// enemies from "battlePool", scales them by mode and puts them on their routes;
// keeps the alive count and decides victory outside XunHuan.
class EnemyOpen : public engine::Component {
 public:
  static EnemyOpen* me;
  // Enemies alive on the field.
  static int _enemyLife;
  // The top of the empty-field counter of a group's delay.
  static constexpr int _enemyZeroMaxTime = 3;

  std::map<int, engine::Asset<engine::Template>> emeyLine_emeyCach;
  int _waveOver = 0;
  int _waveNow = 0;
  int _waveMax = 0;
  bool b_maxMave = false;
  bool b_chongTuFirstOver = false;
  bool b_enemyDeadIsQuickly = false;
  int _xh_nowLine = 0;
  bool b_battleDoingToNextNewLevel = false;
  int _nowtimer = 0;
  float _timr = 0;
  GameManager* gameManager = nullptr;
  UIManager* uiManager = nullptr;
  std::vector<engine::Transform*> waypoints;
  std::vector<WaveDataClass> waveDatas;
  std::shared_ptr<WaveDataClassTable> waveDataTable;
  bool b_isXunHuanMode = false;
  bool b_isSeasonMode = false;
  bool b_init = false;
  bool b_vicCheckOver = false;
  engine::RoutineHandle co_init;
  std::vector<int> makeOverList;
  std::vector<int> choiceRouteList;
  int _startPosition = 0;
  int _enemyGoOutOrder = 0;

  void InitMe();
  void AwakeReSet();
  void StopIEnumerator();
  void VictoryCheck();
  void Victory();
  bool WaveIsMax() const { return _waveOver == _waveMax; }
  bool DoingMaxWave() const { return _waveNow == _waveMax; }
  bool WaveIsToHar() const;
  void WaveAdd() { ++_waveNow; }
  bool EnmeyMakeOver() const { return makeOverList.empty(); }
  bool EnemyIsFullOneScreen() const;
  bool B_NeedCountTime() const;
  bool B_ChonTuRolePlaceOver() const;
  bool B_XunHuanShowOverDoing() const;
  bool B_onceBoxEnemyUseOver(int _enemyLine) const;
  static bool B_FirstLevel(const std::string& levelID);
  static bool IsChongTu();
  static bool IsChallenge();
  // Route id past every route: the spawner picks a random route of the side.
  static constexpr int kAnyRoute = 99;
  // Sends a unit down a random route of one side (the enemy base's when
  // toEBase) and counts it alive on that side.
  static void SendToSideRandomRoute(EnemyAI* unit, bool toEBase);
  int GetEnmeyLine(const std::vector<int>& enmeyList);
  engine::Routine CreatEnemyPrefab(WaveChildDataClass waveChildData, int _order);
  static int ZeroTime(int _zeroTime);
  bool B_EnemyLineError(int _enemyLine, engine::Transform* enemy);
  void AddInAllEnemysList(EnemyAI* enemyAI);
  void SetAllPrefabPool();
  void SetPrefabPool(const std::string& enemyLines);
  engine::Asset<engine::Template> GetEnemyPrefab(int _enmLine);
  void ResetWaveText();
  void ResetWaveImage();
  void InitHideAdvanceButton();
  void InitSetBattleAudio();
  void ShowWaveEffectStart();
  void ShowWaveEffectEnd();
  void EnemyTip(int _newEnemyID);
  void ShowCountTime(const std::string& count);
  void ShowWaveTip();
  void CallRoleChat(RoleChatTrigger chatTrigger);

  // ---- scaling by mode and wave ----
  static int WaveChildData_Level(const WaveChildDataClass& waveChildData);
  static float WaveChildData_HP(const WaveChildDataClass& waveChildData);
  static float WaveChildData_Defen(const WaveChildDataClass& waveChildData);
  std::array<float, 4> ModeSetAttUp(int _level, float _hpUp_frmWave, float _defenUp_frmWave,
                                    float _damageUp_frmWave) const;

  // ---- routes ----
  // Gives a spawned enemy its route and start point; false (logged) when the
  // map has no route for it.
  bool GetWayPointSet(engine::GameObject* enemy, int _routeID, int _climboutRouteID, bool toEbase);
  void GetWayPointSet(engine::GameObject* enemy, const std::vector<engine::Transform*>& waypoints, int _index,
                      const engine::Vector3& position);
  static void SaveEnmeyRouteToDic(engine::GameObject* enemy, int _routeID);
  void ShowRouteMark(const std::vector<WaveChildDataClass>& waveChilds);
  void ShowAirPort(const std::vector<WaveDataClass>& wavedatas);
  void ShowAirPortRope(int _wave);
  void ClearAirPort();

  // ---- XunHuan wave progression (EnemyOpen_xunhuan.cpp) ----
  // A re-fight of this lost level: its next run starts the attempt at the same
  // level by itself instead of showing it as cleared and attempting the next.
  std::string replayLevelID;
  void BtnToNextWave();
  void SetToNextWave();
  void GoNextLevel();
  void ShowNextWaveAction();
  void XH_NextWaveDataSet();
  void SetWaveData(int _dataLine, const std::string& levelID);
  void XH_NowWaveDataSet();
  void XH_GoToNextLevelZero();
  bool B_XH_IsMaxLevel() const;
  bool B_IsNewXunHuanLevel() const;
  bool B_FirstNewGame() const;
  bool B_XunHuanIdleNotNeedShowEnemy() const;
  void XunHuanVictorySmall();
  void SaveToServerAndLocal();
  void SetADAndRoundBuff();
  void SystemOpenCheck();
  void CheckNewGameMask(bool b_isVictory);
  void GMVIC();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine InitRoutine();
  engine::Routine OpenEnemy();
  void SpawnOne(const WaveChildDataClass& group, int line, const std::array<float, 4>& att, bool checkLife);
  void CountWaveSkipped();
  // Stops the routines only; the XunHuan delayed calls stay scheduled.
  void StopRoutines() { StopAllCoroutines(); }

  // ---- XunHuan wave progression ----
  // The level the pending attempt replaces, to fall back on when its line has no wave table.
  struct XunHuanLevelState {
    std::string levelID;
    std::shared_ptr<WaveDataClassObject> wave;
    std::optional<engine::OrderedMap<std::string, int>> items;
    int line = 0;
    int selectLine = 0;
  };
  XunHuanLevelState pendingFallback_;
  // The pending attempt plays the current level again (a re-fight).
  bool replayNow_ = false;
  // False when the run ends at once (the attempt started by itself, or the field stays empty).
  bool XunHuanGatesLetRunOn();
  engine::Routine XunHuanLevelEnd();
  engine::Routine XunHuanLevelEndTail();
  void AttemptOverBookkeeping();
  void BackToLastIdleDisplay();
  int XunHuanTableRows() const;
};
