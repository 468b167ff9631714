// The largest wave of the demo content (43 units of xh40300_l54) played as a
// one-wave XunHuan attempt on the battle field, until the wave is over and no
// enemy lives: simulated seconds per wall second, and the wall time of one
// physics step against the bare engine stepping as many moving trigger bodies.
// The run's end hash must equal the same seed stepped one 1/60-s frame at a time.
// Also level "1|0" with two heroes placed by taps, fought to its result twice:
// its wall time, shots and kills, and equal hashes and logs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "battle/enemies/BulletAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/TapPlacer.h"
#include "content/BundleManager.h"
#include "content/PackedContent.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSeed = 7;
constexpr int kFrameCap = 200000;
bool g_failed = false;

using Clock = std::chrono::steady_clock;

struct RunResult {
  bool ok = false;
  std::string error;
  std::uint64_t hash = 0;
  double simulated = 0;  // scaled seconds of the wave
  double wall = 0;       // wall seconds of the wave
  long physicsSteps = 0;
  int units = 0;
};

std::string ContentFolder() {
  return (std::filesystem::temp_directory_path() / ("varo-bench-battle-" + std::to_string(::getpid()))).string();
}

// Process state, content and tables, the battle field and the attempt's one wave.
bool Prepare(std::string& error) {
  engine::ProcessState::ResetAll();
  if (!PackedContent::UseCopy(ContentFolder())) {
    error = "packed content missing: build the varo-content target";
    return false;
  }
  if (!battle_testing::HeadlessBattle::BootTables()) {
    error = "the game tables did not load";
    return false;
  }
  SaveManager& s = *SaveManager::me;
  s._xunhuanTypeMinus = 40300;
  s._xunhuanSelectBattleDiff = 1;
  s._xunhuanSelectBattleLine = 54;
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  if (!s.getWave || !s.getWave->Table || s.getWave->Count() == 0) {
    error = "no wave table for xh40300_l54";
    return false;
  }
  auto one = std::make_shared<WaveDataClassObject>();
  one->Table = std::make_shared<WaveDataClassTable>();
  one->Table->Rows = std::make_shared<std::vector<WaveDataClass>>(1, (*s.getWave)[0]);
  s.getWave = one;

  BattleSceneBuilder::RegisterScenes();
  BundleManager::me->GoLobby();
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "Lobby"; ++i)
    engine::Engine::Get().Step(kFrame);
  if (engine::SceneManager::GetActiveScene().name != "Lobby" || !EnemyOpen::me) {
    error = "the battle field did not load";
    return false;
  }
  engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
  EnemyOpen::me->InitMe();
  for (int i = 0; i < 60 && !EnemyOpen::me->b_init; ++i) engine::Engine::Get().Step(kFrame);
  // The attempt: flag set, then a new run; the supply base outlasts the wave.
  EnemyOpen::me->b_battleDoingToNextNewLevel = true;
  SupplyHome::me->_hp = SupplyHome::me->_allhp = 100000;
  engine::Random::InitState(kSeed);
  EnemyOpen::me->AwakeReSet();
  return true;
}

bool WaveDone() { return EnemyOpen::me->_waveOver >= 1 && EnemyOpen::_enemyLife <= 0; }

RunResult PlayWave(bool oneStepCalls) {
  RunResult r;
  if (!Prepare(r.error)) return r;
  engine::Engine& e = engine::Engine::Get();
  const double simStart = engine::Time::clock().time;
  const double fixedStart = engine::Time::clock().fixedTime;
  const auto t0 = Clock::now();
  int frames = 0;
  while (!WaveDone() && frames < kFrameCap) {
    if (oneStepCalls)
      e.Step(kFrame);
    else
      e.StepFrames(1, kFrame);
    ++frames;
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.simulated = engine::Time::clock().time - simStart;
  r.physicsSteps = std::lround((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime());
  r.units = GameManager::gameManager ? static_cast<int>(GameManager::gameManager->allEnemys.size()) : 0;
  r.hash = battle_testing::HeadlessBattle::StateHash();
  r.ok = WaveDone();
  if (!r.ok) r.error = "the wave did not end";
  return r;
}

// The bare engine: as many trigger bodies, moving every physics step.
class Mover : public engine::Component {
 public:
  float speed = 2;
  void FixedUpdate() override {
    transform()->localPosition += engine::Vector3(0, 0, -speed * engine::Time::deltaTime());
  }
};

double BareStepSeconds(int bodies, long steps) {
  engine::ProcessState::ResetAll();
  engine::Time::SetTimeScale(GameManager::orginTimeScale);
  for (int i = 0; i < bodies; ++i) {
    auto* go = engine::GameObject::Create("body");
    go->layer = BattleSceneBuilder::kLayerEnemy;
    go->transform()->localPosition = {static_cast<float>(i % 3) * 4, 0, 60.0f + static_cast<float>(i)};
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    go->AddComponent<Mover>();
  }
  engine::Engine& e = engine::Engine::Get();
  e.Step(kFrame);
  const double fixedStart = engine::Time::clock().fixedTime;
  const auto t0 = Clock::now();
  while ((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime() < static_cast<double>(steps))
    e.Step(kFrame);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  engine::ProcessState::ResetAll();
  return steps > 0 ? wall / static_cast<double>(steps) : 0;
}

void BM_LargestWaveXunHuanAttempt(benchmark::State& state) {
  const RunResult reference = PlayWave(/*oneStepCalls=*/true);
  if (!reference.ok) {
    g_failed = true;
    state.SkipWithError(reference.error.c_str());
    return;
  }
  RunResult run;
  double bare = 0;
  for (auto _ : state) {
    run = PlayWave(/*oneStepCalls=*/false);
    if (!run.ok) break;
    bare = BareStepSeconds(run.units, run.physicsSteps);
  }
  engine::ProcessState::ResetAll();
  std::error_code ec;
  std::filesystem::remove_all(ContentFolder(), ec);
  if (!run.ok) {
    g_failed = true;
    state.SkipWithError(run.error.c_str());
    return;
  }
  if (run.hash != reference.hash) {
    g_failed = true;
    std::fprintf(stderr, "bench_battle: end hash %016llx differs from the frame-by-frame run's %016llx\n",
                 static_cast<unsigned long long>(run.hash), static_cast<unsigned long long>(reference.hash));
    state.SkipWithError("end hash differs from the frame-by-frame run");
    return;
  }
  const double perStep = run.physicsSteps > 0 ? run.wall / static_cast<double>(run.physicsSteps) : 0;
  state.counters["bodies"] = run.units;
  state.counters["sim_s_per_wall_s"] = run.wall > 0 ? run.simulated / run.wall : 0;
  state.counters["physics_steps"] = static_cast<double>(run.physicsSteps);
  state.counters["us_per_step"] = perStep * 1e6;
  state.counters["step_vs_bare_engine"] = bare > 0 ? perStep / bare : 0;
}
BENCHMARK(BM_LargestWaveXunHuanAttempt)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Level "1|0" with Scout and Vanguard placed by taps, to its result: wall time
// and the end hash, which must equal a second run's.
struct FightRun {
  bool ok = false;
  std::string error;
  std::uint64_t hash = 0;
  std::string log;
  double wall = 0;
  long shots = 0;
  int kills = 0;
};

FightRun PlayPlacedLevel() {
  FightRun r;
  engine::ProcessState::ResetAll();
  if (!PackedContent::UseCopy(ContentFolder()) || !battle_testing::HeadlessBattle::BootTables()) {
    r.error = "packed content or tables missing: build the varo-content target";
    return r;
  }
  BattleSceneBuilder::RegisterScenes();
  battle_testing::TapPlacer placer;
  if (!placer.Parse("16:P=1,26:G=1", r.error)) return r;
  placer.AddMissingHeroes();
  battle_testing::HeadlessBattle battle(kFrame);
  if (!battle.Start("1|0", LevelMode::Normal, kSeed)) {
    r.error = battle.error();
    return r;
  }
  const auto t0 = Clock::now();
  for (int f = 0; f < kFrameCap && battle.result() == 0; ++f) {
    battle.StepFrame();
    placer.Step();
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.hash = battle_testing::HeadlessBattle::StateHash();
  r.log = battle.EventText();
  r.shots = static_cast<long>(BulletAI::s_launched);
  r.kills = battle.kills();
  r.ok = battle.result() == 1;
  if (!r.ok) r.error = "the level was not won";
  return r;
}

void BM_FirstLevelPlacedHeroes(benchmark::State& state) {
  const FightRun reference = PlayPlacedLevel();
  FightRun run;
  for (auto _ : state) run = PlayPlacedLevel();
  engine::ProcessState::ResetAll();
  std::error_code ec;
  std::filesystem::remove_all(ContentFolder(), ec);
  if (!reference.ok || !run.ok) {
    g_failed = true;
    state.SkipWithError((reference.ok ? run.error : reference.error).c_str());
    return;
  }
  if (run.hash != reference.hash || run.log != reference.log) {
    g_failed = true;
    std::fprintf(stderr, "bench_battle: placed-hero run hash %016llx differs from the first run's %016llx\n",
                 static_cast<unsigned long long>(run.hash), static_cast<unsigned long long>(reference.hash));
    state.SkipWithError("placed-hero runs differ");
    return;
  }
  state.counters["shots"] = static_cast<double>(run.shots);
  state.counters["kills"] = run.kills;
  state.counters["wall_ms"] = run.wall * 1e3;
}
BENCHMARK(BM_FirstLevelPlacedHeroes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
