#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Slider;
class Transform;
}  // namespace engine
class UI_BattleHeadBoxLevelUpChild;

// The battle's hero level-up panel: one element per occupied map cell; level
// changes queue in the backend client and upload when the panel closes.
class UI_BattleHeadBoxLevelUp : public engine::Component {
 public:
  inline static UI_BattleHeadBoxLevelUp* me = nullptr;
  engine::Ref<engine::Transform> grid;
  engine::Ref<engine::GameObject> redPoint, obj_mask, obj_levelUpEffect;
  std::array<engine::Ref<engine::Slider>, 3> slider_vaule;
  std::array<engine::Ref<engine::Image>, 3> im_head;
  std::vector<engine::Ref<UI_BattleHeadBoxLevelUpChild>> childs;
  int _selectPageID = -1;
  static constexpr int kSortByQuality = 98;
  inline static std::function<void()> action_AllBtnStatusShow;
  inline static std::function<void(engine::Transform*)> action_ShowEffect;

  void ShowHeadBox();
  void SetHeadChoicePannelPage(int id);
  void BtnCloseSet();
  void AllLevelUpButtonStatusShow();
  void ShowLevelUpEffect(engine::Transform* parent);
  void HideRedPoint();

  // The panel with its grid of `elements` under `parent`, closed.
  static UI_BattleHeadBoxLevelUp* Build(engine::Transform* parent, int elements);
  // The battle interface's panel (kElements elements), its opening button and the hero editor it uses.
  static constexpr int kElements = 16;
  static UI_BattleHeadBoxLevelUp* AttachToBattleUi(engine::Transform* hud);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  void CollectChilds();
  engine::Routine CollectLater();
  engine::Routine CheckLoading();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    action_AllBtnStatusShow = nullptr;
    action_ShowEffect = nullptr;
  });
};
