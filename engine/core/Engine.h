#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;

// Points in the frame where engine modules (physics, input, animation, tweens) run.
enum class FramePhase { AfterFixedStep, Input, Animation, EndOfFrame };

// Owns every object and runs the frame in the engine's fixed order:
// time, start, physics steps, input, update, delayed calls and routines,
// animation, late update, end of frame (destruction, scene switch).
class Engine {
 public:
  static Engine& Get();

  // One frame with the given unscaled delta (seconds; capped at maximumDeltaTime).
  void Step(float unscaledDelta);
  void StepFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
  // Frames of unscaledDelta until at least seconds of unscaled time passed.
  void StepSeconds(float seconds, float unscaledDelta = 1.0f / 60.0f);

  // The platform sent the application to the background or brought it back: every
  // started, active and enabled component hears it, in creation order.
  void SendApplicationPause(bool paused);

  bool inFrame() const { return inFrame_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // A hook runs at its phase every frame. Module hooks (physics, input, tweens)
  // pass persistent = true and survive Reset; the others are cleared by it.
  int AddHook(FramePhase phase, std::function<void()> fn, bool persistent = false);
  void RemoveHook(int id);

  std::size_t ObjectCount() const { return objects_.size(); }
  std::vector<GameObject*> AllObjects() const;
  std::vector<GameObject*> RootObjects(int scene) const;
  int activeSceneHandle() const { return activeScene_; }

  // Destroys everything at once (with callbacks) and clears clock, routines and hooks.
  void Reset();
  // Starts the clock's count again from zero (frame count, scaled, unscaled and
  // fixed time, the physics step's phase), so that what follows does not depend
  // on how long the engine ran before. Routines and delayed calls already
  // waiting keep their remaining wait; since-start counters go on.
  void RestartClock();

  // ---- internals used by objects and components ----
  void Adopt(std::unique_ptr<GameObject> go);
  void RegisterComponent(Component* c);
  // The creation number the next component gets.
  std::uint64_t nextSerial() const { return nextSerial_; }
  // A component became active and enabled: it joins the start list, or the
  // frame list once started.
  void ComponentEnabled(Component* c);
  void QueueDestroy(Object* obj);
  void DestroyNow(Object* obj);
  void DestroyScene(int sceneHandle);
  void SetActiveScene(int handle) { activeScene_ = handle; }
  int NewSceneHandle() { return ++lastSceneHandle_; }

  // While a batch is open, Awake/OnEnable of new components wait until it closes,
  // so a whole tree is built before any of it wakes.
  void BeginAwakeBatch() { ++awakeBatchDepth_; }
  void EndAwakeBatch();
  bool awakeDeferred() const { return awakeBatchDepth_ > 0; }
  void DeferAwake(Component* c);

 private:
  Engine();
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachLive(ComponentList& list, std::uint8_t lacks, F&& f);
  void JoinFramePasses(Component* c);
  void RunHooks(FramePhase phase);
  void ProcessDestroyQueue();
  void DestroyComponentNow(Component* c, bool fromObject);
  void DestroyObjectTree(GameObject* go);

  Clock clock_;
  Scheduler scheduler_;
  std::map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  // The lists hold only components that can run: one that goes inactive or
  // disabled leaves at the next pass and joins again through its enable.
  ComponentList pendingStart_;  // awake, active and enabled, not started yet
  ComponentList running_;       // started, with frame callbacks, active and enabled
  // The members of running_ whose class has that callback of its own (most
  // have one or two of the three): each pass visits only its list.
  ComponentList fixedUpdates_, updates_, lateUpdates_;
  std::uint64_t nextSerial_ = 1;  // creation numbers of components
  std::vector<std::pair<Object*, std::shared_ptr<struct LifeToken>>> destroyQueue_;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool persistent;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<std::pair<Component*, std::shared_ptr<struct LifeToken>>> deferredAwake_;
  int awakeBatchDepth_ = 0;
  int activeScene_ = 1;
  int lastSceneHandle_ = 1;
  bool inFrame_ = false;
};

// RAII form of BeginAwakeBatch/EndAwakeBatch.
class AwakeBatch {
 public:
  AwakeBatch() { Engine::Get().BeginAwakeBatch(); }
  ~AwakeBatch() { Engine::Get().EndAwakeBatch(); }
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;
};

namespace detail {
// Logs the exception in flight at error level with the object's name.
void ReportException(const std::string& objectName, const char* what);

// Runs f; an escaping exception is logged and the frame goes on.
template <class F>
void Guarded(const Object* obj, const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    ReportException(obj ? obj->name() : std::string(), what);
  }
}
}  // namespace detail

}  // namespace engine
