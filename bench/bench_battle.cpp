// The largest wave of the demo content (43 units of xh40300_l54) played as a
// one-wave XunHuan attempt on the battle field, until the wave is over and no
// enemy lives: simulated seconds per wall second, and the wall time of one
// physics step against the bare engine stepping as many moving trigger bodies.
// The run's end hash must equal the same seed stepped one 1/60-s frame at a time.
// Also level "1|0" with two heroes placed by taps, fought to its result twice:
// its wall time, shots and kills, and equal hashes and logs.
// Also the idle loop's first attempt, "1|40000", on the main scene with the new
// player's line-up (16 on cell 105, 26 on cell 3) placed by the battle
// controller: simulated seconds per wall second of 1/60-s frames stepped as
// fast as one core goes (goal 2,000), the wall time of one physics step against
// the bare engine stepping as many bodies, and an end hash that must equal a
// run of the same frames paced to the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/heroes/TankAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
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
#include "state/TeamDataManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The figures a run must reach: the idle attempt against real time, and one
// battle physics step against the bare engine stepping as many bodies.
constexpr double kIdleRateGoal = 2000;
constexpr double kStepVsBareGoal = 3;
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

  BattleSceneBuilder::RegisterScenes();
  BundleManager::me->GoLobby();
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "Lobby"; ++i)
    engine::Engine::Get().Step(kFrame);
  if (engine::SceneManager::GetActiveScene().name != "Lobby" || !EnemyOpen::me) {
    error = "the battle field did not load";
    return false;
  }
  if (!GameManager::gameManager) engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
  // The main scene's battle controller sets the level up and starts the spawner when it starts.
  if (!IdleModeManager::me) EnemyOpen::me->InitMe();
  for (int i = 0; i < 600 && !EnemyOpen::me->b_init; ++i) engine::Engine::Get().Step(kFrame);
  s.getWave = one;
  // The attempt: flag set, then a new run; the supply base outlasts the wave.
  EnemyOpen::me->b_battleDoingToNextNewLevel = true;
  SupplyHome::me->_hp = SupplyHome::me->_allhp = 100000;
  engine::Random::InitState(kSeed);
  EnemyOpen::me->AwakeReSet();
  return true;
}

// Drops the process state and the content copy, then reports a failed run or
// an end hash unlike the reference run's; false then.
bool EndsAlike(benchmark::State& state, const std::string& error, std::uint64_t hash, std::uint64_t reference,
               const char* referenceName) {
  engine::ProcessState::ResetAll();
  std::error_code ec;
  std::filesystem::remove_all(ContentFolder(), ec);
  if (!error.empty()) {
    g_failed = true;
    state.SkipWithError(error.c_str());
    return false;
  }
  if (hash != reference) {
    g_failed = true;
    std::fprintf(stderr, "bench_battle: end hash %016llx differs from the %s run's %016llx\n",
                 static_cast<unsigned long long>(hash), referenceName, static_cast<unsigned long long>(reference));
    state.SkipWithError((std::string("end hash differs from the ") + referenceName + " run").c_str());
    return false;
  }
  return true;
}

// Enemies on the field (pooled ones hidden away do not count).
int AliveEnemies() {
  int n = 0;
  if (const GameManager* gm = GameManager::gameManager)
    for (const auto& ref : gm->allEnemys)
      if (ref && !ref->b_iAmHide) ++n;
  return n;
}

// Prints a figure against its goal; a missed goal fails the run.
void Figure(const char* what, double value, double goal, bool atLeast) {
  const bool met = atLeast ? value >= goal : value <= goal;
  std::printf("bench_battle: %s ratio: %.2f (goal %s %.0f)%s\n", what, value, atLeast ? ">=" : "<=", goal,
              met ? "" : " missed");
  if (!met) g_failed = true;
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
    r.units = std::max(r.units, AliveEnemies());
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.simulated = engine::Time::clock().time - simStart;
  r.physicsSteps = std::lround((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime());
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
  if (!EndsAlike(state, run.ok ? "" : run.error, run.hash, reference.hash, "frame-by-frame")) return;
  const double perStep = run.physicsSteps > 0 ? run.wall / static_cast<double>(run.physicsSteps) : 0;
  state.counters["bodies"] = run.units;
  state.counters["sim_s_per_wall_s"] = run.wall > 0 ? run.simulated / run.wall : 0;
  state.counters["physics_steps"] = static_cast<double>(run.physicsSteps);
  state.counters["us_per_step"] = perStep * 1e6;
  state.counters["step_vs_bare_engine"] = bare > 0 ? perStep / bare : 0;
  Figure("largest wave physics step vs bare engine", bare > 0 ? perStep / bare : 0, kStepVsBareGoal, false);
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

namespace {

// The idle loop's first attempt: a new player's state on the main scene, the
// line-up as the backend gives it, the attempt the loop starts by itself.
constexpr const char* kFirstIdleLevel = "1|40000";
constexpr const char* kNewPlayerLineUp = R"({"normal_place":["105=16","3=26"],"season_team":[]})";
constexpr int kSceneFrames = 1200;

struct AttemptRun {
  bool ok = false;
  std::string error;
  std::uint64_t hash = 0;
  int framesBefore = 0;  // frames from the scene load to the attempt's start
  int frames = 0;        // frames of the attempt
  double simulated = 0;
  double wall = 0;
  long physicsSteps = 0;
  int peakBodies = 0;
  std::string result;
};

bool AttemptRunning() { return EnemyOpen::me && EnemyOpen::me->b_battleDoingToNextNewLevel; }
// The attempt has ended: won (the loop clears its flag) or lost (a result).
bool AttemptOver() { return !AttemptRunning() || GameManager::_victoryID != 0; }

int Bodies() {
  int n = AliveEnemies();
  for (const TankAI* hero : GameManager::list_CreatOverTanks)
    if (hero) ++n;
  return n;
}

// The new player on the main scene, until the first attempt starts (framesBefore).
bool PrepareFirstAttempt(AttemptRun& r) {
  engine::ProcessState::ResetAll();
  if (!PackedContent::UseCopy(ContentFolder()) || !battle_testing::HeadlessBattle::BootTables()) {
    r.error = "packed content or tables missing: build the varo-content target";
    return false;
  }
  SaveManager& s = *SaveManager::me;
  s._xunhuanTypeMinus = 40000;
  s._xunhuanSelectBattleDiff = 1;
  s._xunhuanSelectBattleLine = 0;
  s.dic_levelOpen.clear();
  battle_testing::TapPlacer heroes;
  if (!heroes.Parse("16:P=5,26:G=3", r.error)) return false;
  heroes.AddMissingHeroes();
  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  engine::GameObject::DontDestroyOnLoad(team->gameObject());
  team->ReplaceData_Place_MyTeam(std::optional<TeamDataManager::Json>(std::string(kNewPlayerLineUp)));

  BattleSceneBuilder::RegisterScenes();
  engine::Random::InitState(kSeed);
  BundleManager::me->GoLobby();
  engine::Engine& e = engine::Engine::Get();
  for (int i = 0; i < kSceneFrames && !(engine::SceneManager::GetActiveScene().name == "Lobby" && EnemyOpen::me); ++i)
    e.Step(kFrame);
  if (!EnemyOpen::me) {
    r.error = "the main scene did not load";
    return false;
  }
  if (!GameManager::gameManager) engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
  // The main scene's battle controller starts the idle loop; without it there is no attempt.
  if (!IdleModeManager::me) {
    r.error = "the main scene has no battle controller";
    return false;
  }
  for (int i = 0; i < kFrameCap && !AttemptRunning(); ++i) {
    e.Step(kFrame);
    ++r.framesBefore;
  }
  if (!AttemptRunning()) {
    r.error = std::string("the first attempt at ") + kFirstIdleLevel + " did not start";
    return false;
  }
  return true;
}

// The attempt unpaced, one frame a call as fast as it goes.
AttemptRun PlayFirstAttempt() {
  AttemptRun r;
  if (!PrepareFirstAttempt(r)) return r;
  engine::Engine& e = engine::Engine::Get();
  const double simStart = engine::Time::clock().time;
  const double fixedStart = engine::Time::clock().fixedTime;
  const auto t0 = Clock::now();
  while (!AttemptOver() && r.frames < kFrameCap) {
    e.StepFrames(1, kFrame);
    ++r.frames;
    r.peakBodies = std::max(r.peakBodies, Bodies());
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.simulated = engine::Time::clock().time - simStart;
  r.physicsSteps = std::lround((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime());
  r.hash = battle_testing::HeadlessBattle::StateHash();
  r.result = GameManager::_victoryID == 2 ? "lost" : GameManager::_victoryID == 1 ? "table end" : "won";
  r.ok = AttemptOver();
  if (!r.ok) r.error = "the attempt did not end";
  return r;
}

// The same frames again, each one no sooner than its wall-clock time: the end
// state must not depend on how fast the frames come.
AttemptRun PlayFirstAttemptPaced(int framesBefore, int frames) {
  AttemptRun r;
  if (!PrepareFirstAttempt(r)) return r;
  if (r.framesBefore != framesBefore) {
    r.error = "the paced run's attempt started after another number of frames";
    return r;
  }
  engine::Engine& e = engine::Engine::Get();
  const auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) {
    std::this_thread::sleep_until(t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(f * kFrame)));
    e.Step(kFrame);
  }
  r.frames = frames;
  r.hash = battle_testing::HeadlessBattle::StateHash();
  r.ok = true;
  return r;
}

void BM_IdleFirstAttempt(benchmark::State& state) {
  AttemptRun run;
  double bare = 0;
  for (auto _ : state) {
    run = PlayFirstAttempt();
    if (!run.ok) break;
    bare = BareStepSeconds(run.peakBodies, run.physicsSteps);
  }
  AttemptRun paced;
  if (run.ok) paced = PlayFirstAttemptPaced(run.framesBefore, run.frames);
  const std::string error = !run.ok ? run.error : !paced.ok ? paced.error : "";
  if (!EndsAlike(state, error, run.hash, paced.hash, "wall-paced")) return;
  const double perStep = run.physicsSteps > 0 ? run.wall / static_cast<double>(run.physicsSteps) : 0;
  const double rate = run.wall > 0 ? run.simulated / run.wall : 0;
  std::printf("bench_battle: %s attempt %s after %d frames, %.1f simulated s\n", kFirstIdleLevel, run.result.c_str(),
              run.frames, run.simulated);
  state.counters["frames"] = run.frames;
  state.counters["bodies_peak"] = run.peakBodies;
  state.counters["sim_s_per_wall_s"] = rate;
  state.counters["meets_goal"] = rate >= kIdleRateGoal ? 1 : 0;
  state.counters["physics_steps"] = static_cast<double>(run.physicsSteps);
  state.counters["us_per_step"] = perStep * 1e6;
  state.counters["step_vs_bare_engine"] = bare > 0 ? perStep / bare : 0;
  Figure("idle attempt simulated vs wall", rate, kIdleRateGoal, true);
  Figure("idle attempt physics step vs bare engine", bare > 0 ? perStep / bare : 0, kStepVsBareGoal, false);
}
BENCHMARK(BM_IdleFirstAttempt)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
