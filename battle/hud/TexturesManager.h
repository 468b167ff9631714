#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Color.h"

// The battle scene's holder of the tint textures heroes and enemies apply to
// themselves, and the colour of the enemy hit flash.
class TexturesManager : public engine::Component {
 public:
  inline static TexturesManager* me = nullptr;
  engine::Color hit = engine::Color::white();
  engine::Asset<engine::Texture2D> buff_Ice, buff_Bunring, buff_FuShi, buff_Bleed, dead;

 protected:
  void Awake() override {
    (void)registered_;
    me = this;
  }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
