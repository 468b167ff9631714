/*
 * Keeps the registered scenes and switches between them by destroying the active scene, running
 * the new one's builder and then telling the listeners. LoadScene switches at once outside a
 * frame; inside one it leaves a request for EndOfFrame. Asynchronous loads wait in a queue that
 * EndOfFrame advances one step per call, front entry only. All of this lives in one state object,
 * which Reset replaces as a whole.
 */
#include "engine/core/SceneManager.h"

#include <deque>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};

struct SceneState {
  std::map<int, SceneEntry> scenes;
  // Before the first load the active scene has handle 1 and no build index, so it already counts
  // as valid.
  Scene active{1, -1, ""};
  std::optional<int> pendingLoad;
  std::deque<std::shared_ptr<AsyncOperation>> asyncOps;
  int asyncFrames = 3;
  std::vector<std::function<void(const Scene&)>> listeners;
};

SceneState& S() {
  static SceneState state;
  return state;
}

bool Known(int buildIndex) {
  if (S().scenes.count(buildIndex)) return true;
  Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded because it has not been added to the build settings.");
  return false;
}

}  // namespace

void SceneManager::AddScene(int buildIndex, std::string name, Builder builder) {
  // Adding an index a second time replaces its name and builder.
  S().scenes[buildIndex] = {std::move(name), std::move(builder)};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().scenes.size()); }

int SceneManager::BuildIndexOf(const std::string& name) {
  // The map is ordered by index, so of two scenes with the same name the lower index is found.
  for (const auto& [index, entry] : S().scenes)
    if (entry.name == name) return index;
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Known(buildIndex)) return;
  if (Engine::Get().inFrame())
    S().pendingLoad = buildIndex;
  else
    Switch(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!Known(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  S().asyncOps.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

Scene SceneManager::GetActiveScene() { return S().active; }

void SceneManager::SetAsyncLoadFrames(int frames) { S().asyncFrames = frames < 1 ? 1 : frames; }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  S().listeners.push_back(std::move(listener));
}

void SceneManager::ShiftFrames(int frames) {
  // A negative readyFrame means 0.9 has not been reached yet, so there is no frame number to move.
  for (auto& op : S().asyncOps)
    if (op->readyFrame >= 0) op->readyFrame -= frames;
}

void SceneManager::EndOfFrame() {
  SceneState& s = S();
  if (s.pendingLoad) {
    int index = *s.pendingLoad;
    // Cleared before the switch, so a request made while the new scene is being built survives
    // until the next call.
    s.pendingLoad.reset();
    Switch(index);
  }
  if (s.asyncOps.empty()) return;
  // Loads finish in the order requested; one held back by allowSceneActivation also holds up those
  // behind it.
  auto op = s.asyncOps.front();
  const int frame = Time::frameCount();
  if (op->progress < 0.9f) {
    // With 3 frames each step is about 0.3, so the third call reaches 0.9. The tiny extra keeps
    // rounding from costing a fourth.
    op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(s.asyncFrames) + 1e-6f);
    if (op->progress >= 0.9f) {
      op->progress = 0.9f;
      op->readyFrame = frame;
    }
    return;
  }
  // Activation comes at least one frame after 0.9 was reached, so game code can see that progress
  // value first.
  if (!op->allowSceneActivation || frame <= op->readyFrame) return;
  s.asyncOps.pop_front();
  Switch(op->buildIndex);
  op->progress = 1.0f;
  op->isDone = true;
  if (op->completed) detail::Guarded(nullptr, "scene load completed", [&] { op->completed(*op); });
}

void SceneManager::Switch(int buildIndex) {
  SceneState& s = S();
  auto it = s.scenes.find(buildIndex);
  if (it == s.scenes.end()) return;
  Engine& engine = Engine::Get();
  engine.DestroyScene(s.active.handle);
  int handle = engine.NewSceneHandle();
  engine.SetActiveScene(handle);
  s.active = {handle, buildIndex, it->second.name};
  // Copied, because a builder that calls AddScene for its own index would replace the function
  // while it runs.
  auto builder = it->second.builder;
  {
    // The whole scene is built before any of it wakes.
    AwakeBatch batch;
    if (builder) detail::Guarded(nullptr, "scene builder", builder);
  }
  Scene active = s.active;
  // Iterating over a copy lets a listener add another; the new one is first called at the next
  // switch.
  auto listeners = s.listeners;
  for (auto& l : listeners) detail::Guarded(nullptr, "sceneLoaded", [&] { l(active); });
}

void SceneManager::Reset() { S() = SceneState{}; }

}  // namespace engine
