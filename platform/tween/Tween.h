#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "platform/tween/Ease.h"

namespace engine {
class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class Camera;
class Slider;
class AudioSource;
}  // namespace engine

namespace platform {

struct TweenCore;

// Handle to a running tween (or sequence). Setters return the handle so they chain:
//   DOMove(t, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
// Tweens advance at the engine's animation phase on scaled time, or on unscaled time with
// SetUpdate(true). A tween whose target object is destroyed is killed without callbacks.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops -1: forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: unscaled time (ignores the time scale).
  Tween& SetUpdate(bool isIndependentUpdate);
  Tween& SetAutoKill(bool autoKill);
  // End value taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the current one (applied at once).
  Tween& From();
  Tween& SetId(std::string id);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  void Pause();
  void Play();
  void TogglePause();
  void Restart(bool includeDelay = true);
  void Rewind();
  void Complete();
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

// Tweens played one after another or together; children belong to it from then on.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);  // starts with the previously appended one
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

enum class RotateMode { Fast, FastBeyond360 };

// The library's global state and functions on many tweens at once.
struct DOTween {
  static float timeScale;
  static Ease defaultEaseType;
  static bool defaultAutoKill;

  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                  engine::Vector3 endValue, float duration);
  static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                  engine::Color endValue, float duration);
  static Sequence MakeSequence();

  // By target object or id; returns how many tweens it affected.
  static int Kill(const engine::Object* target, bool complete = false);
  static int Kill(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const engine::Object* target);
  static int Play(const engine::Object* target);
  static int Restart(const engine::Object* target);
  static int Complete(const engine::Object* target);
  static bool IsTweening(const engine::Object* target);
  static std::vector<Tween> TweensOfTarget(const engine::Object* target);
  static int TotalActiveTweens();
  static int TotalPlayingTweens();

  // One update of every tween by the given deltas (the animation phase does this).
  static void Update(float scaledDelta, float unscaledDelta);
};

// Tweens of engine objects.
Tween DOMove(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
Tween DOMoveX(engine::Transform* t, float to, float duration);
Tween DOMoveY(engine::Transform* t, float to, float duration);
Tween DOMoveZ(engine::Transform* t, float to, float duration);
Tween DOLocalMove(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
Tween DOLocalMoveX(engine::Transform* t, float to, float duration);
Tween DOLocalMoveY(engine::Transform* t, float to, float duration);
Tween DOLocalMoveZ(engine::Transform* t, float to, float duration);
Tween DOScale(engine::Transform* t, engine::Vector3 to, float duration);
Tween DOScale(engine::Transform* t, float to, float duration);
Tween DOScaleX(engine::Transform* t, float to, float duration);
Tween DOScaleY(engine::Transform* t, float to, float duration);
Tween DORotate(engine::Transform* t, engine::Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(engine::Transform* t, engine::Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
// Out by punch and back to the start, vibrating vibrato times with the given elasticity (0..1).
Tween DOPunchScale(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1, bool snapping = false);
Tween DOPunchRotation(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
// Random offsets of up to strength, shrinking to none (from the engine's seeded random source).
Tween DOShakePosition(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10);
Tween DOShakeScale(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10);
Tween DOAnchorPos(engine::RectTransform* t, engine::Vector2 to, float duration, bool snapping = false);
Tween DOAnchorPosX(engine::RectTransform* t, float to, float duration);
Tween DOAnchorPosY(engine::RectTransform* t, float to, float duration);
Tween DOSizeDelta(engine::RectTransform* t, engine::Vector2 to, float duration);
// Images and texts are graphics: fade moves the colour's alpha.
Tween DOFade(engine::Graphic* g, float to, float duration);
Tween DOFade(engine::CanvasGroup* g, float to, float duration);
Tween DOColor(engine::Graphic* g, engine::Color to, float duration);
Tween DOFillAmount(engine::Image* img, float to, float duration);
Tween DOFieldOfView(engine::Camera* cam, float to, float duration);
Tween DOOrthoSize(engine::Camera* cam, float to, float duration);
Tween DOValue(engine::Slider* slider, float to, float duration);
Tween DOFadeVolume(engine::AudioSource* source, float to, float duration);
// Kills the tweens of that object.
int DOKill(const engine::Object* target, bool complete = false);

}  // namespace platform
