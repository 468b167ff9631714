#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Shader.h"

// Puts a toon shader (the outline one unless set) on every renderer below it.
class RefreshChilds_ToonShader : public engine::Component {
 public:
  RefreshChilds_ToonShader() { receivesFrameCallbacks_ = false; }
  std::shared_ptr<engine::Shader> shader;
  bool b_alphaClipping = false;
  float _alphaCutoff = 0;

 protected:
  void Start() override;
};
