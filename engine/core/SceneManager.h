#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
  int handle = 0;
  int buildIndex = -1;
  std::string name;
  bool IsValid() const { return handle != 0 || buildIndex >= 0; }
};

// A running scene load: progress 0..0.9 while loading, held at 0.9 until
// activation is allowed, then 1 and done once the switch happened.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  int buildIndex = -1;
  int readyFrame = -1;  // frame in which progress reached 0.9
  bool started = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void AddScene(int buildIndex, std::string name, Builder builder);
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(const std::string& name);

  // Inside a frame the switch happens at its end; outside one at once.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene GetActiveScene();
  // Frames an asynchronous load takes to reach 0.9.
  static void SetAsyncLoadFrames(int frames);

  // Called after each scene switch, with the new scene.
  static void AddSceneLoadedListener(std::function<void(const Scene&)> listener);

  // Engine internals.
  static void EndOfFrame();
  static void Reset();
  // The frame count went back by frames (Engine::RestartClock).
  static void ShiftFrames(int frames);

 private:
  static void Switch(int buildIndex);
};

}  // namespace engine
