#pragma once
#include <string>

#include "engine/core/Component.h"

// The login terms panel's two page buttons; the addresses are settings of the scene.
class UI_TiaoKuan : public engine::Component {
 public:
  UI_TiaoKuan() { receivesFrameCallbacks_ = false; }
  std::string termsUrl;
  std::string privacyUrl;

  void GoTiaoKuan();
  void GoYinSi();
};
