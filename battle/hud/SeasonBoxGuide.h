#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SeasonBox;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Walks a player who never cleared a Season level through the bar shop in
// the first wave: buying four bars of forced camps, merging them, equipping
// them, with a paused game, a tip bubble, masks and a pointing hand.
class SeasonBoxGuide : public engine::Component {
 public:
  static constexpr float kGuideHandTime = 10;
  static constexpr float kLastTipSeconds = 3.5f;
  static constexpr int kGuideBars = 3;

  engine::Ref<engine::GameObject> obj_boxMask_Buy, obj_boxMask_Buy_Pt, obj_boxMask_Merge;
  engine::Ref<engine::Transform> point_roleSelect, point_roleSelect_Pt, point_buy_Ls, point_buy_Pt;
  engine::Ref<engine::Transform> mp_tip;
  bool b_needGuide = false;
  engine::Ref<SeasonBox> seasonBox;
  std::string nowDes;
  int _step = -1;
  int _buyCount = 0;
  float _idleTime = 0;
  float _idleMaxTime = 7;

  void ShowMask();
  void GuideStart(int _waveOver);
  // The forced camp of the next bought bar, or -1.
  int GetNewGameBar();
  void CallGuanJiaTip(const std::string& des, engine::Transform* position);
  void CloseTip();
  void DelayHideTip();
  // Stops the guide at once: its pause, hand timer, tip and camera lock go.
  void EndGuide();
  int _HaveBarCount();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  SeasonBox* Box();
  void Step1_Buy(const std::string& des);
  void Step2Merge(const std::string& des);
  void Step3Equip(const std::string& des);
  engine::Transform* ShopPoint() const;
  void SetBuyButtons(bool on);
  void SetCameraControl(bool on);
  bool cameraOff_ = false;
  bool pausing_ = false;  // the pause of step 1 is the guide's
};
