#pragma once
#include <string>
#include <vector>

#include "data/TuYangEnemysDataClass.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class MapCube;
class UI_MonsterStore;

// The opponent of the ChongTu mode: its gold, ore and population; it chooses
// its heroes and puts them on the enemy base's cells, buys monsters that walk
// toward the player's home and shares the attack waves' ore bonuses.
class TYModeManager : public engine::Component {
 public:
  static constexpr float _rangeTimeSetRole = 2;
  static constexpr float _rangeTime = 6;
  static constexpr int kHudRefreshFrames = 10;

  static TYModeManager* me;
  // Lines the opponent may field again; a fallen opponent hero returns its line here.
  inline static std::vector<int> choiceTankLines;
  static void ReturnLine(int line) {
    (void)kResetRegistered;
    choiceTankLines.push_back(line);
  }

  bool withList = false;
  bool b_userTeam = false;
  TuYangEnemysDataClass tuyangData{};
  engine::Ref<UI_MonsterStore> uI_MonsterStore;
  engine::Ref<engine::GameObject> ty_chHeadPannel;
  engine::Asset<engine::Template> minePrefab;
  engine::Ref<engine::Transform> minePointFather;
  int _gold = 0;
  int _ore = 0;
  std::vector<int> randomTankLines;
  int _tankLevelEbase = 1;
  int _popNow = 0, _popMax = 0;
  int _baseLevel = 0;
  int _storeLevel = 0;
  int _upStoreOreCost = 10;
  int _style = 0;
  float _buyPer = 0.3f;
  int _mapU = 0, _mapD = 0;
  float _timer = 0, _timerSetRole = 0;
  std::vector<engine::Ref<MapCube>> mapCubes, mapCubeGrounds;
  engine::Ref<engine::Text> oreText, popText;
  std::vector<int> storeMonterIDList;
  int _roleCountMax = 0, _roleCount = 0;
  int _mineCount = 0;
  int _userTeamChild = 0, _userTeamChildMax = 0;
  bool b_popIsMax = false;
  std::vector<int> getOreOverList;

  void SetTankID();
  void SetRandomList();
  void SetEbaseDiff();
  void SetMapCubeStatus();
  bool B_RoleCountMax() const { return _roleCount >= _roleCountMax; }
  int GetTankLine();
  void StartTankAI();
  void StartTankAI_UserTeam();
  void BuildTank(int _tankLine);
  void BuildTank_UserTeam(int _mapCubeID, int _tankLine);
  void BuyMonster();
  void CheckAndCreatBuyMonster(int _style);
  int BuyWho(int _style);
  int StoreMonsterLevel() const;
  engine::Routine GetMonster();
  void MonsterStoreLevelUP();
  void OreChange(bool minus, int amount) { _ore += minus ? -amount : amount; }
  void ChangeGold(bool minus, int amount) { _gold += minus ? -amount : amount; }
  void AllUserGetORE(int _type, int _addCount);
  static bool IAmZhanShi(int _tankLine);
  static bool IAmZhiYuan(int _tankLine);
  bool ReachMaxZhan(int _max) const;
  bool ReachMaxHeal(int _max) const;
  bool HealAndZhanHaveMax(int _tankLine) const;
  void BuyPop();
  int UpBaseNeed() const;
  void SetMine();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  // Builds the line's hero on the cell; false when none appeared.
  bool BuildOn(MapCube* cell, int _tankLine);
  void MarkLineUpStanding();
  bool userTeamStarted_ = false;
  // The line-up is chosen; a placing tick found nothing to place.
  bool setUpOver_ = false, placementStalled_ = false;
  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    choiceTankLines.clear();
    me = nullptr;
  });
};
