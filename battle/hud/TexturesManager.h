#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

// The battle scene's holder of the tint textures of heroes.
class TexturesManager : public engine::Component {
 public:
  inline static TexturesManager* me = nullptr;
  engine::Asset<engine::Texture2D> dead, buff_Ice;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
