#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "platform/backend/BackendTypes.h"

// A weapon box offer: buys one box of its line for diamonds on the server and
// hands the granted weapon to the reward reader.
class UI_WeaBox : public engine::Component {
 public:
  static constexpr int kRareLine = 999;
  static constexpr int kDiamond = 20;
  static constexpr int kRarePrice = 70, kRoyalPrice = 190;
  // Resent while the shared counter is not above this, then the network pop-up.
  static constexpr int kResendLimit = 4;

  int _typeLine = kRareLine;
  int _needLine = kDiamond;
  int _needCount = kRarePrice;
  // A box call is waiting for its answer.
  bool b_waitAnswer = false;

  UI_WeaBox() { receivesFrameCallbacks_ = false; }

  void BuyWeaBox();
  void CallCheck();
  void SaveToServer_OpenBox(int _typeLine);
  // The answer: the reward record (object or its JSON text), or "0"; true when it
  // was granted. Anything else is logged and changes nothing.
  bool OpenBox_OverSet(const std::optional<platform::backend::Json>& result, int _typeLine);

 protected:
  void Awake() override;
  void Start() override;
};
