#pragma once
#include <string>

#include "backend/ChangePlayfabSetting.h"
#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

// The gift-code box: a well-formed code is redeemed by the server; the
// mirror-switch code records on this device that downloads use the other mirror.
class UI_GMGiftPackage : public engine::Component {
 public:
  engine::Ref<engine::InputField> inputField;
  // The mirror-switch code, a setting of the client; also its save-store key.
  std::string altMirrorPath = ChangePlayfabSetting::kMirrorKey;

  void BtnGetGMGiftPackge();
  void GMGetGiftPackage(const std::string& code);
  void SetMode(const std::string& code);
  // A gift code as typed: an at sign, a lower-case "g", nine characters.
  static bool B_GiftCodeForm(const std::string& code);
  // The server's answer: items added and shown, or the prompt of a refusal.
  void GiftAnswered(const PlayFabManager::CloudResult& answer);
  // What the last redeem granted ("item|count"), for the runner; empty when refused.
  std::vector<std::string> lastGrant;

 protected:
  void Start() override;
};
