/*
 * Times four engine paths: table row access by index, routines waiting over simulated frames,
 * starting many routines on one component, and writing log lines with and without an overlay. The
 * engine benchmarks share process-wide state, so they call ProcessState::ResetAll before building
 * their objects and again at the end, which keeps one benchmark's objects out of the next. Waiter
 * supplies the endless routine that both routine benchmarks start. The log benchmark takes its own
 * clock readings and reports them as counters.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/mobileLog.h"
#include "data/DataTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"

namespace {

// Each X entry gives a field's type, name and default value.
#define BENCH_ROW_FIELDS(X) \
  X(int, id, 0) X(std::string, name, "") X(float, hp, 0.0f) X(float, atk, 0.0f) X(std::string, skills, "")
VARO_ROW(BenchRowDataClass, BENCH_ROW_FIELDS)

void BM_RowLookup(benchmark::State& state) {
  BenchRowDataClassTable table;
  table.Rows = std::make_shared<std::vector<BenchRowDataClass>>(500);
  for (int i = 0; i < 500; ++i) (*table.Rows)[i].name = "hero_" + std::to_string(i);
  int i = 0;
  for (auto _ : state) {
    auto row = table[i];
    benchmark::DoNotOptimize(row);
    // 7 and 500 share no factor, so the walk visits all 500 rows before repeating: 0, 7, ... 497,
    // then 504 % 500 = 4.
    i = (i + 7) % 500;
  }
}
BENCHMARK(BM_RowLookup);

// Loop never finishes by itself: after each wait it counts a resume and waits again, so the number
// of live routines stays constant during a run.
class Waiter : public engine::Component {
 public:
  int resumes = 0;
  engine::Routine Loop(float seconds) {
    for (;;) {
      co_await engine::WaitForSeconds(seconds);
      ++resumes;
    }
  }
};

// 10,000 routines waiting on seconds, resumed over simulated frames.
void BM_RoutineScheduling(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  auto* go = engine::GameObject::Create("waiters");
  const int routines = static_cast<int>(state.range(0));
  for (int i = 0; i < routines; ++i) {
    auto* w = go->AddComponent<Waiter>();
    // Waits run from 0.1 s to 0.199 s in 100 steps (i = 137 gives 0.137 s). At 60 frames a second
    // that is roughly 6 to 12 frames, so the resumes spread over frames.
    w->StartCoroutine(w->Loop(0.1f + 0.001f * static_cast<float>(i % 100)));
  }
  for (auto _ : state) engine::Engine::Get().Step(1.0f / 60.0f);
  // An item is one routine for one frame, whether or not it resumed in that frame.
  state.SetItemsProcessed(state.iterations() * routines);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_RoutineScheduling)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N routines started on one component: the cost per start must not grow with N.
void BM_RoutineStartOnOneComponent(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Resetting in each iteration gives a component with no routines yet; otherwise later
    // iterations would start on top of earlier ones.
    engine::ProcessState::ResetAll();
    auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    state.ResumeTiming();
    // No frame is stepped here, so only the starts are timed and no one-second wait runs out.
    for (int i = 0; i < routines; ++i) w->StartCoroutine(w->Loop(1.0f));
  }
  state.SetItemsProcessed(state.iterations() * routines);
  engine::ProcessState::ResetAll();
}
// Compare items per second of the two sizes: a constant cost per start gives similar rates, while
// a cost growing with N shows as a drop at 10,000.
BENCHMARK(BM_RoutineStartOnOneComponent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Seconds per line of n developer log lines, with or without the on-screen
// overlay keeping its 100 lines.
double SecondsPerLine(bool withOverlay, int n) {
  engine::ProcessState::ResetAll();
  engine::LogSink::Get().SetCapacity(1000);
  engine::GameObject* go = nullptr;
  if (withOverlay) {
    go = engine::GameObject::Create("overlay");
    go->AddComponent<mobileLog>();
    // One frame runs before the clock starts, so the overlay's first frame is not charged to the
    // lines.
    engine::Engine::Get().StepFrames(1, 1.0f / 60);
  }
  const std::string text(60, 'x');
  const auto start = std::chrono::steady_clock::now();
  // No frames are stepped between lines, so the result covers the logging call and what it
  // triggers directly, not per-frame overlay work.
  for (int i = 0; i < n; ++i) engine::Debug::Log(text);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (go) engine::Object::DestroyImmediate(go);
  return seconds / n;
}

// Read the counters, not the benchmark's own time, which covers both runs and their setup. A
// ratio_to_bare of 1.5 means a line costs half as much again with the overlay.
void BM_LogOverlayPerLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double bare = SecondsPerLine(false, n);
    const double overlay = SecondsPerLine(true, n);
    state.counters["bare_ns_per_line"] = bare * 1e9;
    state.counters["overlay_ns_per_line"] = overlay * 1e9;
    state.counters["ratio_to_bare"] = bare > 0 ? overlay / bare : 0;
  }
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_LogOverlayPerLine)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
