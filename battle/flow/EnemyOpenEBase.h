#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The spawner of the ChongTu enemy-base side: its alive count and the routes
// of its units toward the opponent's base.
class EnemyOpenEBase : public engine::Component {
 public:
  static EnemyOpenEBase* me;
  // Units of the enemy-base side alive on the field.
  static int _enemyLife;

  // Gives a unit of the enemy-base side its route; false (logged) without one.
  bool GetWayPointSet(engine::GameObject* enemy, int _routeID, bool toEbase);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
