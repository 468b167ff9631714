#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Components on an animator's object implement this to take its animation events
// (by function name, as clips name them).
struct AnimationEventReceiver {
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  float length = 0;          // seconds of one cycle at speed 1
  float normalizedTime = 0;  // cycles played; the integer part counts loops
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
  bool IsTag(const std::string& t) const { return tag == t; }
};

// AnimatePhysics advances once per physics step by the step length instead of once a frame.
enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

// Plays the states of a controller: advances at the animation phase by the frame's
// scaled (or unscaled) delta times speed, takes transitions by parameters and exit
// times, and fires clip events in clip order on the frame their time is reached.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  void SetController(const RuntimeAnimatorController& controller);
  void SetController(std::shared_ptr<const AnimatorController> compiled);
  const RuntimeAnimatorController* runtimeAnimatorController() const { return source_ ? &*source_ : nullptr; }
  const AnimatorController* controller() const { return compiled_.get(); }
  // Ready to play: it has a controller and is enabled on an active object.
  bool isInitialized() const { return compiled_ && isActiveAndEnabled(); }
  std::vector<AnimationClip> animationClips() const;

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  // Unknown parameter names log a warning and change nothing.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void ResetAllTriggers();
  bool GetTrigger(const std::string& name) const;
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }

  bool HasState(const std::string& stateName) const;
  // Jumps to a state at a normalised time (no transition, no exit events of the old state).
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  void CrossFade(const std::string& stateName, float, int layer = -1) { Play(stateName, layer); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Back to the default state with default parameters.
  void Rebind();
  // Advances by dt seconds now (the engine calls it once a frame).
  void Advance(float dt);

  // Also told of every event, after the receivers.
  UIEvent<const AnimationEvent&> onAnimationEvent;

  static const std::vector<Animator*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int Param(const std::string& name, AnimatorControllerParameterType type, bool warn) const;
  // The parameter a condition reads (-1: none).
  int ConditionParameter(const AnimatorController::Condition& c) const;
  bool Holds(const AnimatorController::Condition& c) const;
  bool TryTransition(bool exitTimeOnly, float prevNorm, float nowNorm);
  void Enter(int state, float normalizedTime);
  void FireEvents(float from, float to, bool includeFrom);
  void Fire(const AnimationEvent& e);
  const AnimationClip* Clip() const;
  // The state's speed times its speed parameter, when it names one.
  float StateSpeed(const AnimatorController::State& st) const;

  std::shared_ptr<const RuntimeAnimatorController> source_;
  std::shared_ptr<const AnimatorController> compiled_;
  std::vector<Value> values_;
  int state_ = -1;
  float time_ = 0;  // seconds into the current state (not wrapped)
  bool fresh_ = true;
  bool wasDisabled_ = false;
};

}  // namespace engine
