#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The idle watchdog: after a long time without a touch the frame rate drops;
// the next touch brings it back at once.
class LongTimeNoOperation : public engine::Component {
 public:
  static constexpr float maxTimeOffset = 480.0f;
  static constexpr int kFullRate = 60, kIdleRate = 25, kIdleRateSaving = 20;

  // Also watch off the phone (mouse presses count as touches).
  bool IsEditorOpen = false;
  float lasterTime = 0;
  bool isOpenCheck = false;
  float _closeTime = 0;
  engine::Ref<engine::GameObject> btn_goSavePowerMode;

  void OpenCheck();
  void CloseCheck() { isOpenCheck = false; }

 protected:
  void Start() override { OpenCheck(); }
  void Update() override;

 private:
  static bool OnPhone();
  bool Touched() const;
  void LowerRate();
};
