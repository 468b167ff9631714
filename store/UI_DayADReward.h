#pragma once
#include <array>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The daily chain of three ad rewards, claimed in order: step 0 after a
// video, step 1 at once, step 2 after another video; the server grants.
class UI_DayADReward : public engine::Component {
 public:
  std::array<engine::Ref<engine::Button>, 3> btn_rewards;  // btn_reward0..2, each with a child "mask"
  engine::Ref<engine::Button> btn_outIn;
  engine::Ref<engine::GameObject> im_line0To1, im_line1To2;
  int _overCount = 0;
  static constexpr int _maxCount = 3;
  std::string keyName = "dayADgetOverCount";

  void InitMe(bool refresh);
  void GetReward(int step);
  void BtnCloseSet();
  void OverSet(int step, const PlayFabManager::CloudResult& answer);

 protected:
  void Start() override { InitMe(false); }

 private:
  void Send(int step);
  void ShowStep(int i);
};
