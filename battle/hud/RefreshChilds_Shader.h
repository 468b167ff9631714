#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Shader.h"

// Puts one shader of the built-in resources on every renderer below it: that of
// a material resource, or (path empty or "0") a shader resource.
class RefreshChilds_Shader : public engine::Component {
 public:
  RefreshChilds_Shader() { receivesFrameCallbacks_ = false; }
  std::string resourcesPath;
  std::string resourcesPath_Shader;
  std::shared_ptr<engine::Shader> shader;

 protected:
  void Start() override;

 private:
  std::shared_ptr<engine::Shader> Load() const;
};
