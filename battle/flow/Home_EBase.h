#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TYMode_chHead;

// The opponent's base in the ChongTu duel: units of the enemy-base side that
// reach it take its points; at 0 the player wins.
class Home_EBase : public engine::Component {
 public:
  static constexpr float kStartHp = 10;
  static Home_EBase* me;
  // Both start at 10 whenever a base object is created.
  inline static float _hp = kStartHp;
  inline static float _allhp = kStartHp;
  engine::Ref<TYMode_chHead> tYMode_ChHead;

  void SetDamage(float _damage);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  TYMode_chHead* Hud();
};
