#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class TweenAnimationType {
  Move, LocalMove, Rotate, LocalRotate, Scale, AnchorPos, Fade, Color, PunchPosition, PunchScale, PunchRotation,
  ShakePosition, ShakeScale, FieldOfView
};

// A tween set up on an object as scene data: made when the component starts (when marked
// active), played at once with autoPlay, and driven by the DO* controls. Restarting one that
// was killed (auto-kill after completing) makes it again from the values it first started from.
class TweenAnimation : public engine::Component {
 public:
  TweenAnimation() { receivesFrameCallbacks_ = false; }

  TweenAnimationType animationType = TweenAnimationType::Scale;
  engine::Vector3 endValueV3 = engine::Vector3::one();
  float endValueFloat = 0;
  engine::Color endValueColor = engine::Color::white();
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;
  bool isIndependentUpdate = false;
  bool autoPlay = true;
  bool autoKill = true;
  bool isActive = true;
  int vibrato = 10;
  float elasticity = 1;
  std::string id;
  std::function<void()> onComplete;

  Tween tween() const { return tween_; }
  bool hasTween() const { return tween_.IsActive(); }
  void CreateTween();

  void DOPlay();
  void DOPause();
  void DOTogglePause();
  void DORestart();
  void DORewind();
  void DOComplete();
  void DOKill();

 protected:
  void Start() override;
  void OnDestroy() override { tween_.Kill(); }

 private:
  struct Snapshot {
    engine::Vector3 localPosition, localScale;
    engine::Quaternion localRotation;
    engine::Vector2 anchored;
    float alpha = 1;
    engine::Color color;
    float fov = 60;
  };
  void Take();
  void Restore();

  Tween tween_;
  bool snapped_ = false;
  Snapshot snap_;
};

}  // namespace platform
