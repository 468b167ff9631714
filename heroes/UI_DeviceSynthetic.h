#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

class UI_DeviceHead;

// Device synthesis: five level-1 devices of one quality placed in its slots make
// one new device chosen by the server.
class UI_DeviceSynthetic : public engine::Component {
 public:
  inline static UI_DeviceSynthetic* me = nullptr;
  static constexpr int _needCount = 5;

  std::vector<engine::Ref<engine::Transform>> slots;
  engine::Ref<engine::Transform> synBagGrid;
  engine::Ref<engine::TextBase> tx_tip;
  engine::Ref<engine::GameObject> obj_tip;
  bool synEfIsOver = false, b_sameQuality = false;
  // Opened from the Season modes: leaving clicks these buttons (back there) once.
  bool b_frmSeasonMode = false;
  std::vector<engine::Ref<engine::Button>> btnReToSeasonModes;
  // A synthesis waits for its answer.
  bool b_doing = false;

  void PageToMeSet();
  void BtnReadyDeviceBackBag();
  void BtnDevSysnthetic();
  void ShowTalentTipsRefresh();
  void UpToSyn(UI_DeviceHead* cell);
  void DownToSynBag(UI_DeviceHead* cell);
  // The placed cells, in slot order.
  std::vector<UI_DeviceHead*> Placed() const;
  // The answer {"devKey", "devAtt"}; anything else leaves the inputs in their slots.
  bool ResultSet_Synthetic(const std::optional<platform::backend::Json>& result, const std::vector<std::string>& inputs);
  static void CheckAndFixInWeapon(const std::string& devKey);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine SysntheticingEffectIE(std::vector<std::string> inputs);
  void MoveToGrid(UI_DeviceHead* cell, engine::Transform* parent, const char* status);
  void TextShowNotSameQuality();
  void ReturnToSeasonModes();
  void ClearUIEffect();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
