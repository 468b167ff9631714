#include "app/client/ClientRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/client/RunnerBattle.h"
#include "app/client/RunnerHero.h"
#include "backend/LoginCheck.h"
#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "content/PackedContent.h"
#include "data/TableCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"

namespace app {

namespace {

constexpr int kLoginScene = 0;

bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && std::isfinite(out);
}

// What the runner has seen of the start-up road, for its printed lines.
struct RoadState {
  bool loginAnswered = false;
  bool loggedIn = false;
  bool tablesReported = false;
};

// The login scene as the runner drives it: its controller with the file
// update switched off, the backend service object and the long-lived bundle manager.
void BuildLoginScene() {
  auto* login = engine::GameObject::Create("LoginCheck")->AddComponent<LoginCheck>();
  login->b_closeUpDate = true;
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  if (!BundleManager::me) {
    auto* go = engine::GameObject::Create("BundleManager");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<BundleManager>();
  }
  // With the update off, the update folder counts as listed at once.
  BundleManager::b_getInUpdateDirectoryFilesOver = true;
}

void GuestLogin(RoadState& road) {
  platform::backend::LoginWithCustomIDRequest request;
  request.CustomId = engine::SystemInfo::deviceUniqueIdentifier();
  request.CreateAccount = true;
  platform::backend::BackendClient::Get().LoginWithCustomID(
      request,
      [&road](const platform::backend::LoginResult& r) {
        road.loginAnswered = road.loggedIn = true;
        std::printf("login: guest account %s%s\n", r.PlayFabId.c_str(), r.NewlyCreated ? " (new)" : "");
        SaveManager::EnsureHolder();
      },
      [&road](const platform::backend::BackendError& e) {
        road.loginAnswered = true;
        std::printf("login failed: %s\n", e.ErrorMessage.c_str());
      });
}

void ReportTables(RoadState& road) {
  if (road.tablesReported || !BundleManager::b_getlocalDataOver || !SaveManager::me || !BundleManager::me) return;
  road.tablesReported = true;
  const SaveManager& s = *SaveManager::me;
  auto rows = [](const auto& holder) { return holder && holder->Table ? holder->Count() : 0; };
  std::printf("tables: %d of %d loaded; %d heroes, %d enemies, %d XunHuan levels, %d items\n",
              BundleManager::me->tablesLoaded(), TableCatalogue::kStartupTableCount, rows(s.dataTankM),
              rows(s.dataEnemyM), rows(s.dataLevelXunHuanM), rows(s.dataItemM));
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
      out.framesGiven = true;
    } else if (a == "--seed") {
      if (!value(v) || v != std::floor(v)) return error.empty() ? (error = "--seed must be a whole number", false) : false;
      out.seed = static_cast<int>(v);
    } else if (a == "--hero") {
      if (!value(v) || v < 0 || v != std::floor(v))
        return error.empty() ? (error = "--hero takes a hero-table line (0 or more)", false) : false;
      out.heroLine = static_cast<int>(v);
    } else if (a == "--battle") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for --battle";
        return false;
      }
      out.battleLevel = args[++i];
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
  if (!PackedContent::UseCopy(options.dataRoot)) {
    std::fprintf(stderr, "varo: the packed demo content is missing (build the varo-content target)\n");
    return 1;
  }
  engine::Random::InitState(options.seed);
  engine::SceneManager::AddScene(kLoginScene, "Login", BuildLoginScene);
  engine::SceneManager::LoadScene(kLoginScene);

  RoadState road;
  GuestLogin(road);

  engine::Engine& e = engine::Engine::Get();
  RunnerBattle battle(options);
  RunnerHero hero(options);
  int frames = battle.requested() && !options.framesGiven ? RunnerBattle::kFrameCap : options.frames;
  if (hero.requested() && !options.framesGiven) frames = std::max(frames, RunnerHero::kFrameCap);
  int lastSecond = 0;
  for (int f = 0; f < frames && !battle.done() && !(hero.requested() && hero.done()); ++f) {
    e.Step(options.frameSeconds);
    ReportTables(road);
    if (road.tablesReported) battle.Frame();
    if (road.tablesReported) hero.Frame();
    int second = static_cast<int>(std::floor(engine::Time::unscaledTime() + 1e-6));
    if (second > lastSecond) {
      lastSecond = second;
      std::printf("t=%ds frame=%d scene=%s objects=%zu\n", second, engine::Time::frameCount(),
                  engine::SceneManager::GetActiveScene().name.c_str(), e.ObjectCount());
    }
  }
  if (battle.requested() && !battle.Finish()) return 1;
  if (hero.requested() && !hero.Finish()) return 1;
  engine::PlayerPrefs::Save();
  std::printf("done: %d frames, %.2f s simulated\n", engine::Time::frameCount(), engine::Time::unscaledTime());
  if (road.loginAnswered && !road.loggedIn) return 1;
  if (road.loggedIn && options.frames > 0 && !road.tablesReported) {
    std::fprintf(stderr, "varo: the game tables did not finish loading\n");
    return 1;
  }
  return 0;
}

}  // namespace app
