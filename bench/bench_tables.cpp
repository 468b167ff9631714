// Loading every start-up table of the packed demo content: read the data
// bundle, descramble it, open it and read the 68 table assets with the tables
// their rows name, as the start-up does. Against it, in the same run, a plain
// nlohmann parse of the very texts the loader read; the load must take at
// most half of that (it prints "ratio: X" and fails when it does not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/EncryptSys.h"
#include "content/PackedContent.h"
#include "content/TableLoader.h"
#include "data/TableCatalogue.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Files.h"

namespace {

constexpr double kGoal = 0.5;
// Rounds of each; the fastest round of each counts, as the machine is shared.
constexpr int kRounds = 40;
bool g_failed = false;

using Clock = std::chrono::steady_clock;

struct Load {
  int tables = 0;
  std::vector<std::string> texts;  // every text the loader read, in order
};

// One start-up load; texts, when given, collects what the loader read.
Load LoadAll(const std::string& path, bool keepTexts) {
  Load out;
  auto bytes = EncryptSys::LoadFile(path);
  if (!bytes) return out;
  auto bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes));
  if (!bundle) return out;
  TableLoader loader([&](const std::string& name) -> std::optional<std::string> {
    auto text = bundle->LoadAsset<engine::TextAsset>(name);
    if (!text) return std::nullopt;
    if (keepTexts) out.texts.push_back(text->bytes);
    return text->bytes;
  });
  for (const TableAsset& t : TableCatalogue::StartupTables())
    if (loader.Load(t.assetName, t.holderType)) ++out.tables;
  bundle->Unload(true);
  return out;
}

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_LoadAllTablesFromPackedBundle(benchmark::State& state) {
  const std::string path = PackedContent::Root() + "/streaming/" + TableCatalogue::kDataBundle;
  if (!engine::Files::Exists(path)) {
    g_failed = true;
    state.SkipWithError("packed content missing: build the varo-content target");
    return;
  }
  const Load reference = LoadAll(path, true);
  std::size_t bytes = 0;
  for (const auto& t : reference.texts) bytes += t.size();
  double load = 1e9, parse = 1e9;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      auto t0 = Clock::now();
      const Load run = LoadAll(path, false);
      benchmark::DoNotOptimize(run.tables);
      load = std::min(load, Seconds(t0));
      t0 = Clock::now();
      for (const auto& text : reference.texts) {
        auto doc = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc);
      }
      parse = std::min(parse, Seconds(t0));
    }
  }
  const double ratio = parse > 0 ? load / parse : 0;
  std::printf("bench_tables: %d tables from %zu texts (%.2f MB): load %.2f ms, nlohmann parse %.2f ms\n",
              reference.tables, reference.texts.size(), static_cast<double>(bytes) / 1e6, load * 1e3, parse * 1e3);
  std::printf("ratio: %.2f (goal <= %.2f)\n", ratio, kGoal);
  if (ratio > kGoal) {
    g_failed = true;
    std::fprintf(stderr, "bench_tables: the load takes %.2f of a plain parse, over the goal of %.2f\n", ratio, kGoal);
  }
  state.counters["tables"] = reference.tables;
  state.counters["texts"] = static_cast<double>(reference.texts.size());
  state.counters["load_ms"] = load * 1e3;
  state.counters["nlohmann_ms"] = parse * 1e3;
  state.counters["ratio"] = ratio;
}
BENCHMARK(BM_LoadAllTablesFromPackedBundle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
