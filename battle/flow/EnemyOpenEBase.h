#pragma once
#include <memory>
#include <vector>

#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class TYMode_chHead;

// The ChongTu attack spawner: plays the level's wave table a second time as
// the player's attackers, along the enemy base's routes toward the enemy base.
class EnemyOpenEBase : public engine::Component {
 public:
  // Before the first attack wave; the end of the last wave; after an ore bonus.
  static constexpr float kFirstWaveWait = 10, kLastWaveWait = 5, kOreBonusWait = 10;
  // A wave may end early from this share of its time limit on.
  static constexpr float kEarlyShare = 0.7f;

  static EnemyOpenEBase* me;
  // Units of the enemy-base side alive on the field.
  static int _enemyLife;

  std::shared_ptr<WaveDataClassObject> waveDataTable;
  std::vector<WaveDataClass> waveDatas;
  int _waveOver = 0;
  int _waveMax = 0;
  // The end test has fired.
  bool itsVicNoCheck = false;
  // Enemy lines of the current wave's groups still spawning, one entry per group.
  std::vector<int> makeOverList;
  engine::Ref<TYMode_chHead> tYMode_ChHeadCom;
  std::vector<engine::Transform*> waypoints;

  // Gives a unit its route toward the enemy base (toEbase) or the player's
  // home, placed on its first waypoint; false (logged) without a route.
  bool GetWayPointSet(engine::GameObject* enemy, int _routeID, bool toEbase);
  bool WaveIsMax() const { return _waveOver == _waveMax; }
  bool ChontTuZhanUpGetOre(int _waveOver);
  void EBaseVictory();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine AttackRoutine();
  engine::Routine CreatEnemyGroup(WaveChildDataClass group);
  engine::Routine CloseWave();
  bool WaveEnds(int tick, int limit, int early) const;
  // One attacker of the line on the route; false when none was made.
  bool SpawnAttacker(int line, int routeID);
  TYMode_chHead* Hud();
};
