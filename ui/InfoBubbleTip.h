#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

// A timed speech bubble at a screen point.
class InfoBubbleTip : public engine::Component {
 public:
  inline static InfoBubbleTip* me = nullptr;

  engine::Ref<engine::TextBase> text;
  engine::Ref<engine::Image> im_tanhao;

  // Shows des at the point for _timr seconds of game time, then shrinks away.
  void CallMe(const std::string& des, engine::Vector2 vector2, float _timr);

 protected:
  void Start() override { me = this; }
  void OnDestroy() override;

 private:
  engine::Routine CloseAfter(float seconds);
  void StopClosing();

  engine::RoutineHandle closing_;
  platform::Tween shrink_;
  // The x scale the bubble had before it began to shrink.
  float shownScaleX_ = 1;
  bool shrinking_ = false;
};
