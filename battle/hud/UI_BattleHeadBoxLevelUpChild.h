#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class TankStatus;

// One hero of the battle's level-up panel: picture, quality, level, the
// attribute rows and the experience its next level costs, with a level-up
// button that repeats while held.
class UI_BattleHeadBoxLevelUpChild : public engine::Component {
 public:
  engine::Ref<engine::Image> im_head, im_quality_B, im_quality_C;
  engine::Ref<engine::Transform> starParent;
  engine::Ref<engine::Text> tx_level, tx_needGold;
  engine::Ref<engine::GameObject> att_damageWL, att_damageYS, att_hp, att_range, att_rateTime;
  engine::Ref<engine::Button> btn_levelUp;
  int _tankLine = -1;
  int _level = 1;
  int _quality = 0;
  static constexpr int _needItem = 2;

  // Fills the element from a map cell's head button.
  void ResetMe(TankStatus* tankStatus);
  // The need text, red when the player owns less hero experience.
  void ShowLevelUpNeed();
  // One level-up through the hero editor.
  void GoLevelUp();
  // Level and attribute texts of the hero as it stands now.
  void ResetShowFrmLeft();
  // Builds the element's widgets under it (the scene's layout).
  void BuildWidgets();

 protected:
  void Start() override;

 private:
  engine::Ref<TankStatus> head_;
};
