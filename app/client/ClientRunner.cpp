#include "app/client/ClientRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace app {

namespace {

constexpr int kFirstScene = 0;

bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && std::isfinite(out);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](double& v) {
      if (i + 1 >= args.size() || !ParseNumber(args[i + 1], v)) {
        error = "missing or bad value for " + a;
        return false;
      }
      ++i;
      return true;
    };
    double v = 0;
    if (a == "--frames") {
      if (!value(v) || v < 0) return error.empty() ? (error = "--frames must be 0 or more", false) : false;
      out.frames = static_cast<int>(v);
    } else if (a == "--dt") {
      if (!value(v) || v <= 0) return error.empty() ? (error = "--dt must be positive", false) : false;
      out.frameSeconds = static_cast<float>(v);
    } else if (a == "--data") {
      if (i + 1 >= args.size()) {
        error = "missing value for --data";
        return false;
      }
      out.dataRoot = args[++i];
    } else if (a == "--log") {
      out.echoLog = true;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

int RunClient(const RunnerOptions& options) {
  engine::LogSink::Get().SetEcho(options.echoLog);
  engine::Application::UseFolders(options.dataRoot);
  engine::SceneManager::AddScene(kFirstScene, "Login", [] { engine::GameObject::Create("Main Camera"); });
  engine::SceneManager::LoadScene(kFirstScene);

  engine::Engine& e = engine::Engine::Get();
  int lastSecond = 0;
  for (int f = 0; f < options.frames; ++f) {
    e.Step(options.frameSeconds);
    int second = static_cast<int>(std::floor(engine::Time::unscaledTime() + 1e-6));
    if (second > lastSecond) {
      lastSecond = second;
      std::printf("t=%ds frame=%d scene=%s objects=%zu\n", second, engine::Time::frameCount(),
                  engine::SceneManager::GetActiveScene().name.c_str(), e.ObjectCount());
    }
  }
  engine::PlayerPrefs::Save();
  std::printf("done: %d frames, %.2f s simulated\n", engine::Time::frameCount(), engine::Time::unscaledTime());
  return 0;
}

}  // namespace app
