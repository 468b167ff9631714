#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The supply base at the end of the enemy routes: each enemy that gets through
// takes points; at 0 the battle is lost.
class SupplyHome : public engine::Component {
 public:
  static SupplyHome* me;

  engine::Ref<engine::Image> im_light;
  engine::Ref<engine::Text> tx_remainHp;
  engine::Color32 color_green{80, 255, 90, 255};
  engine::Color32 color_red{225, 50, 0, 255};
  int _hp = 0;
  int _allhp = 0;

  void CreatHpSlider();
  int _GetAllHP();
  // Ignored in the XunHuan idle display; never above full nor below 0.
  void SetDamage(int _damage, bool heal);
  void SliderFillAmount();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
