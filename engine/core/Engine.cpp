#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLeaving.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace detail {
void ReportException(const std::string& objectName, const char* what) {
  std::string text;
  try {
    throw;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "unknown exception";
  }
  Debug::LogError("Exception in " + std::string(what) + " of '" + objectName + "': " + text);
}
}  // namespace detail

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::Engine() = default;

// ---------------------------------------------------------------- the frame

void Engine::Step(float unscaledDelta) {
  if (inFrame_) return;  // a frame never nests
  inFrame_ = true;
  Clock& c = clock_;
  float ud = std::clamp(unscaledDelta, 0.0f, c.maximumDeltaTime);
  c.unscaledDeltaTime = ud;
  c.deltaTime = ud * c.timeScale;
  c.time += c.deltaTime;
  c.unscaledTime += ud;
  c.realtimeSinceStartup += unscaledDelta > 0 ? unscaledDelta : 0;
  c.frameCount += 1;
  c.unscaledSinceStart += ud;
  c.framesSinceStart += 1;

  RunStarts();
  RunFixedSteps();
  RunHooks(FramePhase::Input);
  ForEachLive(updates_, Component::kLacksUpdate,
              [](Component* comp) { detail::Guarded(comp, "Update", [comp] { comp->Update(); }); });
  scheduler_.RunDueInvokes();
  scheduler_.ResumeFrameWaits();
  RunHooks(FramePhase::Animation);
  ForEachLive(lateUpdates_, Component::kLacksLateUpdate,
              [](Component* comp) { detail::Guarded(comp, "LateUpdate", [comp] { comp->LateUpdate(); }); });
  scheduler_.ResumeEndOfFrameWaits();
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroyQueue();
  SceneManager::EndOfFrame();
  ProcessDestroyQueue();  // what the new scene's builders destroyed
  scheduler_.Collect();
  pendingStart_.Compact();
  running_.Compact();
  fixedUpdates_.Compact();
  updates_.Compact();
  lateUpdates_.Compact();
  inFrame_ = false;
}

void Engine::RestartClock() {
  Clock& c = clock_;
  scheduler_.ShiftClock(c.time, c.unscaledTime, c.frameCount);
  SceneManager::ShiftFrames(c.frameCount);
  c.time = 0;
  c.unscaledTime = 0;
  c.fixedTime = 0;
  c.fixedAccumulator = 0;
  c.frameCount = 0;
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLive(running_, 0, [paused](Component* comp) {
    detail::Guarded(comp, "OnApplicationPause", [comp, paused] { comp->OnApplicationPause(paused); });
  });
}

void Engine::StepFrames(int frames, float unscaledDelta) {
  for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::StepSeconds(float seconds, float unscaledDelta) {
  double end = clock_.unscaledTime + seconds - 1e-7;
  while (clock_.unscaledTime < end) Step(unscaledDelta);
}

template <class F>
void Engine::ForEachLive(ComponentList& list, std::uint8_t lacks, F&& f) {
  // Components created during the pass wait for the next one.
  list.Pass(nextSerial_, [&f, lacks](Component* comp) {
    if (comp->destroyCalled_) return false;
    // Its class has no such callback (its last visit ran the base no-op): out for good.
    if (comp->lacks_ & lacks) return false;
    // Gone inactive or disabled: it leaves, and its next enable brings it back.
    if (!comp->isActiveAndEnabled()) return comp->enableCalled_;
    f(comp);
    return true;
  });
}

void Engine::JoinFramePasses(Component* c) {
  running_.Add(c, c->serial_);
  if (!(c->lacks_ & Component::kLacksFixedUpdate)) fixedUpdates_.Add(c, c->serial_);
  if (!(c->lacks_ & Component::kLacksUpdate)) updates_.Add(c, c->serial_);
  if (!(c->lacks_ & Component::kLacksLateUpdate)) lateUpdates_.Add(c, c->serial_);
}

void Engine::RunStarts() {
  // No upper limit: components created inside a Start also start this frame.
  pendingStart_.Pass(std::numeric_limits<std::uint64_t>::max(), [this](Component* comp) {
    if (comp->started_ || comp->destroyCalled_) return false;
    if (!comp->awoken_ || !comp->isActiveAndEnabled()) return comp->enableCalled_;
    comp->started_ = true;
    if (comp->receivesFrameCallbacks_) JoinFramePasses(comp);
    detail::Guarded(comp, "Start", [comp] { comp->Start(); });
    return false;
  });
}

void Engine::RunFixedSteps() {
  Clock& c = clock_;
  c.fixedAccumulator += c.deltaTime;
  int steps = 0;
  while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime) {
    if (steps == c.maxFixedStepsPerFrame) {
      c.fixedAccumulator = 0;  // too far behind: drop the rest rather than spiral
      break;
    }
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    ++steps;
    RunStarts();
    c.inFixedStep = true;
    ForEachLive(fixedUpdates_, Component::kLacksFixedUpdate,
                [](Component* comp) { detail::Guarded(comp, "FixedUpdate", [comp] { comp->FixedUpdate(); }); });
    RunHooks(FramePhase::AfterFixedStep);
    scheduler_.ResumeFixedStepWaits();
    c.inFixedStep = false;
  }
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
}

namespace {
// Each phase's hooks as they stood at the last change, so that a frame does not
// copy the hook list at every phase. A pass holds its list: a hook that adds or
// removes hooks changes the next pass, not this one. The engine is one per
// process; never destroyed, as hooks leave during teardown at exit.
constexpr int kPhases = 4;
using PhaseHooks = std::shared_ptr<const std::vector<std::function<void()>>>;
PhaseHooks* PhaseLists() {
  static auto* lists = new PhaseHooks[kPhases];
  return lists;
}

template <class Hooks>
void RebuildPhaseHooks(const Hooks& hooks) {
  for (int p = 0; p < kPhases; ++p) {
    auto list = std::make_shared<std::vector<std::function<void()>>>();
    for (const auto& h : hooks)
      if (static_cast<int>(h.phase) == p) list->push_back(h.fn);
    PhaseLists()[p] = std::move(list);
  }
}
}  // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> fn, bool persistent) {
  hooks_.push_back({nextHookId_, phase, std::move(fn), persistent});
  RebuildPhaseHooks(hooks_);
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  if (std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; }) > 0) RebuildPhaseHooks(hooks_);
}

void Engine::RunHooks(FramePhase phase) {
  const PhaseHooks hooks = PhaseLists()[static_cast<int>(phase)];
  if (!hooks) return;
  for (const auto& fn : *hooks) detail::Guarded(nullptr, "engine hook", fn);
}

// ---------------------------------------------------------------- objects

void Engine::Adopt(std::unique_ptr<GameObject> go) {
  std::uint64_t id = go->GetInstanceID();
  objects_.emplace(id, std::move(go));
}

void Engine::RegisterComponent(Component* c) { c->serial_ = nextSerial_++; }

void Engine::ComponentEnabled(Component* c) {
  if (c->destroying_) return;  // out of both lists for good
  if (!c->started_)
    pendingStart_.Add(c, c->serial_);
  else if (c->receivesFrameCallbacks_)
    JoinFramePasses(c);
}

void Engine::DeferAwake(Component* c) { deferredAwake_.emplace_back(c, c->lifeToken()); }

void Engine::EndAwakeBatch() {
  if (awakeBatchDepth_ == 0 || --awakeBatchDepth_ > 0) return;
  // Tokens guard against components destroyed while the batch was open.
  auto pending = std::move(deferredAwake_);
  deferredAwake_.clear();
  for (auto& [c, token] : pending) {
    if (!token->alive || c->destroyCalled_ || !c->gameObject()->activeInHierarchy()) continue;
    c->RunAwake();
    if (token->alive && c->enabled_ && c->gameObject()->activeInHierarchy()) c->RunEnable();
  }
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& [id, go] : objects_) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> Engine::RootObjects(int scene) const {
  std::vector<GameObject*> out;
  for (const auto& [id, go] : objects_)
    if (!go->transform()->parent() && go->scene() == scene) out.push_back(go.get());
  return out;
}

void Engine::QueueDestroy(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the transform component of '" + c->name() + "' is not permitted.");
      return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.emplace_back(obj, obj->lifeToken());
}

void Engine::ProcessDestroyQueue() {
  // OnDestroy may destroy more; those go in this frame too.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& [obj, token] : queue)
      if (token->alive) DestroyNow(obj);
  }
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectTree(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the transform component of '" + c->name() + "' is not permitted.");
      return;
    }
    DestroyComponentNow(c, false);
  }
}

void Engine::DestroyComponentNow(Component* c, bool fromObject) {
  // Its own callbacks may destroy it (or its object) again: the first call does it.
  if (c->destroyCalled_ || c->destroying_) return;
  c->destroying_ = true;
  auto alive = c->lifeToken();
  // Out of the frame list first: OnDisable and OnDestroy may free it along with its object.
  pendingStart_.Remove(c->serial_);
  running_.Remove(c->serial_);
  fixedUpdates_.Remove(c->serial_);
  updates_.Remove(c->serial_);
  lateUpdates_.Remove(c->serial_);
  c->RunDisable();
  if (!alive->alive) return;
  c->StopOwnRoutines();
  c->destroyCalled_ = true;
  if (c->awoken_) detail::Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  if (!alive->alive) return;
  scheduler_.CancelInvokes(c, nullptr);
  if (fromObject) return;  // the object frees its components itself
  GameObject* go = c->gameObject();
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  go->ComponentsChanged();
  list.erase(it);  // frees it; its handles read null from here on
  go->ComponentsChanged();
}

namespace {
using Tracked = std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>>;
Tracked TrackedComponents(GameObject* g) {
  Tracked out;
  for (Component* c : g->components()) out.emplace_back(c, c->lifeToken());
  return out;
}
}  // namespace

void Engine::DestroyObjectTree(GameObject* root) {
  if (root->destroying_) return;  // a callback of the tree being destroyed asked again
  // Collect the subtree, parents first. A part already being destroyed by an
  // outer call is left to that call, cut loose so that nothing points at us.
  std::vector<std::pair<GameObject*, std::shared_ptr<LifeToken>>> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroying_) {
      Transform* t = g->transform();
      if (Transform* p = t->parent()) {
        p->DetachChild(t);
        t->parent_ = nullptr;
        Hierarchy::Changed();
      }
      continue;
    }
    g->destroying_ = true;
    tree.emplace_back(g, g->lifeToken());
    const auto& kids = g->transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (auto& [g, token] : tree) g->destroyQueued_ = true;
  for (auto& [g, token] : tree) {
    if (!token->alive) continue;
    if (g->activeInHierarchy()) detail::NotifyLeaving(g);
    if (!token->alive) continue;
    for (auto& [c, alive] : TrackedComponents(g)) {
      if (!token->alive) break;
      if (!alive->alive || c->destroying_) continue;
      c->RunDisable();
      if (alive->alive) c->StopOwnRoutines();
    }
  }
  for (auto& [g, token] : tree) {
    if (!token->alive) continue;
    for (auto& [c, alive] : TrackedComponents(g)) {
      if (!token->alive) break;
      if (alive->alive) DestroyComponentNow(c, true);
    }
  }
  // Unlink from the surviving parent, then free children before parents.
  if (tree.front().second->alive) {
    Transform* p = root->transform()->parent();
    if (p && p->alive()) {
      p->DetachChild(root->transform());
      p->OnChildrenChanged();
    }
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    auto& [g, token] = *it;
    if (!token->alive) continue;
    auto found = objects_.find(g->GetInstanceID());
    if (found != objects_.end()) objects_.erase(found);
  }
}

void Engine::DestroyScene(int sceneHandle) {
  for (GameObject* go : RootObjects(sceneHandle))
    if (go->alive()) DestroyObjectTree(go);
}

void Engine::Reset() {
  inFrame_ = false;
  deferredAwake_.clear();
  awakeBatchDepth_ = 0;
  std::vector<GameObject*> roots;
  for (const auto& [id, go] : objects_)
    if (!go->transform()->parent()) roots.push_back(go.get());
  for (GameObject* go : roots)
    if (go->alive()) DestroyObjectTree(go);
  objects_.clear();
  scheduler_.Clear();
  pendingStart_.Clear();
  running_.Clear();
  fixedUpdates_.Clear();
  updates_.Clear();
  lateUpdates_.Clear();
  destroyQueue_.clear();
  std::erase_if(hooks_, [](const Hook& h) { return !h.persistent; });
  RebuildPhaseHooks(hooks_);
  clock_ = Clock{};
  activeScene_ = 1;
  lastSceneHandle_ = 1;
}

}  // namespace engine
