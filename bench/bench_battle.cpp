// The largest wave of the demo content (43 units of xh40300_l54) played as a
// one-wave XunHuan attempt on the battle field, until the wave is over and no
// enemy lives: simulated seconds per wall second, and the wall time of one
// physics step against the bare engine stepping the same bodies.
// The run's end hash must equal the same seed stepped one 1/60-s frame at a time.
// Also level "1|0" with two heroes placed by taps, fought to its result twice:
// its wall time, shots and kills, and equal hashes and logs.
// Also the idle loop's first attempt, "1|40000", on the main scene with the new
// player's line-up (16 on cell 105, 26 on cell 3) placed by the battle
// controller: simulated seconds per wall second of 1/60-s frames stepped as
// fast as one core goes (goal 2,000), the wall time of one physics step against
// the bare engine stepping the same bodies, and an end hash that must equal a
// run of the same frames paced to the wall clock.
// The bare engine gets a copy of the battle's physics world at its fullest: each
// collider's shape, layer and trigger flag where it stood, moving if it moved, and
// the layers' ignore table. Its physics step is timed as the battle's is (the
// physics world's own step, trigger callbacks included); the whole frame per
// physics step against the bare engine's is printed beside it.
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
#include "engine/physics/PhysicsWorld.h"
#include "levels/LevelData.h"
#include "platform/l10n/LocalizationManager.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The figures a run must reach: the idle attempt against real time, and one
// battle physics step against the bare engine stepping the same bodies.
constexpr double kIdleRateGoal = 2000;
constexpr double kStepVsBareGoal = 3;
constexpr int kSeed = 7;
constexpr int kFrameCap = 200000;
bool g_failed = false;

using Clock = std::chrono::steady_clock;

// One collider of the battle's physics world as it stood, and whether it moved
// over the next frame.
struct FieldBody {
  const engine::Collider* collider = nullptr;  // only to find it again a frame later
  engine::WorldShape shape;
  bool trigger = false;
  int layer = 0;
  bool moves = false;
};

// The battle's physics bodies at their most, for the bare engine to step in their place.
class FieldCopy {
 public:
  std::vector<FieldBody> bodies;
  bool ignore[32][32] = {};

  // Called after every frame: a fuller world is copied, and a frame later its
  // bodies that moved are marked.
  void Watch() {
    const auto& live = engine::PhysicsWorld::Get().live();
    if (marking_) {
      for (FieldBody& b : bodies)
        b.moves = std::find(live.begin(), live.end(), b.collider) != live.end() &&
                  (b.collider->Shape().center - b.shape.center).sqrMagnitude() > 0;
      marking_ = false;
    }
    if (live.size() <= bodies.size()) return;
    bodies.clear();
    for (const engine::Collider* c : live)
      bodies.push_back({c, c->Shape(), c->isTrigger, c->gameObject()->layer, false});
    std::copy(&engine::PhysicsWorld::Get().ignoreLayers[0][0], &engine::PhysicsWorld::Get().ignoreLayers[0][0] + 32 * 32,
              &ignore[0][0]);
    marking_ = true;
  }

 private:
  bool marking_ = false;
};

// Wall seconds of the physics world's own steps, and their count, since Start.
class PhysicsClock {
 public:
  void Start() {
    seconds_ = engine::PhysicsWorld::Get().stepSeconds();
    steps_ = engine::PhysicsWorld::Get().stepsTaken();
  }
  double PerStep() const {
    const auto steps = engine::PhysicsWorld::Get().stepsTaken() - steps_;
    return steps > 0 ? (engine::PhysicsWorld::Get().stepSeconds() - seconds_) / static_cast<double>(steps) : 0;
  }

 private:
  double seconds_ = 0;
  std::uint64_t steps_ = 0;
};

struct RunResult {
  bool ok = false;
  std::string error;
  std::uint64_t hash = 0;
  double simulated = 0;  // scaled seconds of the wave
  double wall = 0;       // wall seconds of the wave
  long physicsSteps = 0;
  double physicsStep = 0;  // wall seconds of one physics world step
  int units = 0;
  FieldCopy field;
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
  PhysicsClock physics;
  physics.Start();
  const auto t0 = Clock::now();
  int frames = 0;
  while (!WaveDone() && frames < kFrameCap) {
    if (oneStepCalls)
      e.Step(kFrame);
    else
      e.StepFrames(1, kFrame);
    ++frames;
    r.units = std::max(r.units, AliveEnemies());
    r.field.Watch();
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.physicsStep = physics.PerStep();
  r.simulated = engine::Time::clock().time - simStart;
  r.physicsSteps = std::lround((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime());
  r.hash = battle_testing::HeadlessBattle::StateHash();
  r.ok = WaveDone();
  if (!r.ok) r.error = "the wave did not end";
  return r;
}

// The bare engine: the battle's bodies, those that moved moving every physics step.
class Mover : public engine::Component {
 public:
  float speed = 2;
  void FixedUpdate() override {
    transform()->localPosition += engine::Vector3(0, 0, -speed * engine::Time::deltaTime());
  }
};

// Wall seconds of one physics step: the whole frame's share and the physics world's own.
struct StepCost {
  double frame = 0;
  double physics = 0;
};

StepCost BareStep(const FieldCopy& field, long steps) {
  engine::ProcessState::ResetAll();
  engine::Time::SetTimeScale(GameManager::orginTimeScale);
  std::copy(&field.ignore[0][0], &field.ignore[0][0] + 32 * 32, &engine::PhysicsWorld::Get().ignoreLayers[0][0]);
  for (const FieldBody& b : field.bodies) {
    auto* go = engine::GameObject::Create("body");
    go->layer = b.layer;
    engine::Transform* t = go->transform();
    engine::Collider* c = nullptr;
    const engine::WorldShape& w = b.shape;
    if (w.kind == engine::WorldShape::Box) {
      t->localPosition = w.center;
      t->localRotation = w.rotation;
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->size = w.halfExtents * 2.0f;
      c = box;
    } else if (w.kind == engine::WorldShape::Sphere) {
      t->localPosition = w.center;
      auto* ball = go->AddComponent<engine::SphereCollider>();
      ball->radius = w.radius;
      c = ball;
    } else {
      const engine::Vector3 axis = w.b - w.a;
      t->localPosition = (w.a + w.b) * 0.5f;
      if (axis.sqrMagnitude() > 0) t->localRotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), axis);
      auto* capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->radius = w.radius;
      capsule->height = axis.magnitude() + 2 * w.radius;
      c = capsule;
    }
    c->isTrigger = b.trigger;
    if (b.moves) go->AddComponent<Mover>();
  }
  engine::Engine& e = engine::Engine::Get();
  e.Step(kFrame);
  const double fixedStart = engine::Time::clock().fixedTime;
  PhysicsClock physics;
  physics.Start();
  const auto t0 = Clock::now();
  while ((engine::Time::clock().fixedTime - fixedStart) / engine::Time::fixedDeltaTime() < static_cast<double>(steps))
    e.Step(kFrame);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  StepCost cost;
  cost.physics = physics.PerStep();
  cost.frame = steps > 0 ? wall / static_cast<double>(steps) : 0;
  engine::ProcessState::ResetAll();
  return cost;
}

// The earlier reference: as many moving trigger boxes as the battle has units.
FieldCopy TriggerBoxes(int units) {
  FieldCopy boxes;
  for (int i = 0; i < units; ++i) {
    FieldBody b;
    b.shape.kind = engine::WorldShape::Box;
    b.shape.center = {static_cast<float>(i % 3) * 4, 0, 60.0f + static_cast<float>(i)};
    b.shape.halfExtents = {0.5f, 0.5f, 0.5f};
    b.trigger = true;
    b.layer = BattleSceneBuilder::kLayerEnemy;
    b.moves = true;
    boxes.bodies.push_back(b);
  }
  return boxes;
}

// The battle's physics step against the bare engine's (the goal), and its whole
// frame per physics step against the bare engine's and against the earlier
// reference's (for the record).
void StepFigures(benchmark::State& state, const char* what, double framePerStep, double physicsStep,
                 const StepCost& bare, const StepCost& boxes, std::size_t bodies) {
  const double physicsRatio = bare.physics > 0 ? physicsStep / bare.physics : 0;
  const double frameRatio = bare.frame > 0 ? framePerStep / bare.frame : 0;
  const double boxesRatio = boxes.frame > 0 ? framePerStep / boxes.frame : 0;
  state.counters["physics_bodies"] = static_cast<double>(bodies);
  state.counters["us_per_step"] = framePerStep * 1e6;
  state.counters["us_per_physics_step"] = physicsStep * 1e6;
  state.counters["step_vs_bare_engine"] = physicsRatio;
  state.counters["frame_vs_bare_engine"] = frameRatio;
  state.counters["frame_vs_trigger_boxes"] = boxesRatio;
  std::printf("bench_battle: %s whole frame per physics step vs bare engine: %.2f, vs moving trigger boxes: %.2f\n",
              what, frameRatio, boxesRatio);
  Figure((std::string(what) + " physics step vs bare engine").c_str(), physicsRatio, kStepVsBareGoal, false);
}

void BM_LargestWaveXunHuanAttempt(benchmark::State& state) {
  const RunResult reference = PlayWave(/*oneStepCalls=*/true);
  if (!reference.ok) {
    g_failed = true;
    state.SkipWithError(reference.error.c_str());
    return;
  }
  RunResult run;
  StepCost bare, boxes;
  for (auto _ : state) {
    run = PlayWave(/*oneStepCalls=*/false);
    if (!run.ok) break;
    bare = BareStep(run.field, run.physicsSteps);
    boxes = BareStep(TriggerBoxes(run.units), run.physicsSteps);
  }
  if (!EndsAlike(state, run.ok ? "" : run.error, run.hash, reference.hash, "frame-by-frame")) return;
  const double perStep = run.physicsSteps > 0 ? run.wall / static_cast<double>(run.physicsSteps) : 0;
  state.counters["bodies"] = run.units;
  state.counters["sim_s_per_wall_s"] = run.wall > 0 ? run.simulated / run.wall : 0;
  state.counters["physics_steps"] = static_cast<double>(run.physicsSteps);
  StepFigures(state, "largest wave", perStep, run.physicsStep, bare, boxes, run.field.bodies.size());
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
  double physicsStep = 0;  // wall seconds of one physics world step
  int peakBodies = 0;
  FieldCopy field;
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
  // The terms are read once, before the first text the game shows: not a cost of the attempt's frames.
  platform::LocalizationManager::InitializeIfNeeded();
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
  PhysicsClock physics;
  physics.Start();
  const auto t0 = Clock::now();
  while (!AttemptOver() && r.frames < kFrameCap) {
    e.StepFrames(1, kFrame);
    ++r.frames;
    r.peakBodies = std::max(r.peakBodies, Bodies());
    r.field.Watch();
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.physicsStep = physics.PerStep();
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
  StepCost bare, boxes;
  for (auto _ : state) {
    run = PlayFirstAttempt();
    if (!run.ok) break;
    bare = BareStep(run.field, run.physicsSteps);
    boxes = BareStep(TriggerBoxes(run.peakBodies), run.physicsSteps);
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
  Figure("idle attempt simulated vs wall", rate, kIdleRateGoal, true);
  StepFigures(state, "idle attempt", perStep, run.physicsStep, bare, boxes, run.field.bodies.size());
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
