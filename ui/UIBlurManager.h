#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

// Base of camera image effects: the effect's shader and the material made from it.
class UIBlurManager : public engine::Component {
 public:
  std::shared_ptr<engine::Shader> shader;
  // None when the shader is missing or the device does not support it.
  engine::Material* Material();

 private:
  std::shared_ptr<engine::Material> material;
};
