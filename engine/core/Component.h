#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct TriggerReceiver;

// Base of every behaviour attached to a GameObject. The engine calls the
// virtual callbacks in the order of a frame (see Engine).
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Routines belong to this component: they end when its object is
  // deactivated or destroyed, or when stopped here.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls in scaled time; they survive deactivation, not destruction.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  bool started() const { return started_; }
  // Creation number: frame callbacks run in its order.
  std::uint64_t serial() const { return serial_; }
  bool awoken() const { return awoken_; }

  // The physics world's cast of this component to TriggerReceiver, made once:
  // a component's type no longer changes once it has been built.
  struct TriggerCast {
    TriggerReceiver* receiver = nullptr;
    bool known = false;
  };
  TriggerCast& triggerCast() const { return triggerCast_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the class as having none of its own, so that the
  // frame leaves it out of that pass from then on; an override never calls them.
  virtual void Update() { lacks_ |= kLacksUpdate; }
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }

  // Components that never need per-frame callbacks (transforms, data holders)
  // clear this so the frame loop skips them.
  bool receivesFrameCallbacks_ = true;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void StopOwnRoutines();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool destroyCalled_ = false;
  bool destroying_ = false;  // its destruction has begun (callbacks may call it again)
  // Frame callbacks found to be the base no-op (bits below).
  static constexpr std::uint8_t kLacksUpdate = 1, kLacksFixedUpdate = 2, kLacksLateUpdate = 4;
  std::uint8_t lacks_ = 0;
  std::uint64_t serial_ = 0;  // creation number: the order frame callbacks run in
  std::vector<std::shared_ptr<RoutineState>> routines_;
  mutable TriggerCast triggerCast_;
};

}  // namespace engine
