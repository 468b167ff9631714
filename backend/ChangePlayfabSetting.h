#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

// The debug server switch of the login scene: a backend title id override and
// the alternative download mirror, kept in the save store for the next start.
class ChangePlayfabSetting : public engine::Component {
 public:
  ChangePlayfabSetting() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> btn_ok;

  // The confirm button's action.
  void ChangePlayfabServerID();

  static constexpr const char* kTitleIdKey = "PlayFabSettings_TitleId";
  static constexpr const char* kMirrorKey = "altMirrorPath";

 protected:
  void Start() override;
};
