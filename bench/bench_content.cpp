// Content benchmarks: bundle asset lookup, and a 64 MiB loopback download by
// the engine's HTTP client against the curl command line on the same file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackServer.h"

namespace {

// The asset number is part of each stored name, so the benchmarks can rebuild any name from its
// index. The bundle is written and read in memory, which keeps the disk out of the timings.
std::shared_ptr<engine::AssetBundle> MakeBundle(int assets) {
  engine::AssetBundleWriter w("bench/lookup");
  for (int i = 0; i < assets; ++i) w.Add("Assets/Icons/Icon_Hero_" + std::to_string(i) + ".png", "{\"type\":\"sprite\"}");
  return engine::AssetBundle::LoadFromMemory(*w.ToBytes());
}

void BM_BundleAssetLookup(benchmark::State& state) {
  auto bundle = MakeBundle(static_cast<int>(state.range(0)));
  std::vector<std::string> names;
  // Requests leave out the folder and change the case: "icon_HERO_7.PNG" asks for
  // "Assets/Icons/Icon_Hero_7.png". The names are built before the loop so that string work is not
  // timed.
  for (int i = 0; i < state.range(0); ++i) names.push_back("icon_HERO_" + std::to_string(i) + ".PNG");
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps, so with 100 assets the pass with i = 100 asks for asset 0 again; from then
    // on these are repeat lookups.
    auto a = bundle->LoadAsset<engine::TextAsset>(names[i++ % names.size()]);
    benchmark::DoNotOptimize(a.get());
  }
  state.SetItemsProcessed(state.iterations());
  bundle->Unload(true);
}
BENCHMARK(BM_BundleAssetLookup)->Arg(100)->Arg(5000);

// First read of each asset: archive entry read and reference decode.
void BM_BundleAssetFirstRead(benchmark::State& state) {
  for (auto _ : state) {
    // A new bundle for each iteration is what makes each load a first read; building and unloading
    // it stay off the clock.
    state.PauseTiming();
    auto bundle = MakeBundle(1000);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(bundle->LoadAsset<engine::Sprite>("icon_hero_" + std::to_string(i)).get());
    state.PauseTiming();
    bundle->Unload(true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BundleAssetFirstRead)->Unit(benchmark::kMillisecond);

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Reports ours_s, curl_s and ratio (ours / curl; 1.0 is as fast as curl).
// The client keeps the whole body in memory (data()), which is most of the
// gap to curl writing to /dev/null.
void BM_LoopbackDownload64MiB(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("varo-bench-dl-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::string body(64u << 20, '\0');
  std::uint32_t x = 12345;
  // The seed is fixed, so each run serves the same bytes; the unsigned product wraps modulo 2^32
  // and its top byte is kept.
  for (char& c : body) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  engine::Files::WriteAllBytes((root / "big.bin").string(), body);
  // clear() alone keeps the capacity, so shrink_to_fit() asks for the 64 MiB back before the
  // downloads start.
  body.clear();
  body.shrink_to_fit();
  engine::LoopbackServer server(root.string());
  const std::string url = server.baseUrl() + "big.bin";
  const std::string curlCmd = "curl -s -o /dev/null " + url;
  // Probed before the loop, so a machine without curl gets a clear message and not a failed
  // download.
  if (std::system("curl --version >/dev/null 2>&1") != 0) {
    state.SkipWithError("curl command not found");
    return;
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto r = engine::Http::Get(url);
    // Get returns a request still in progress; this loop drives it until it is done.
    while (!r->isDone()) {
      engine::Http::Pump(5);
      engine::Http::Poll();
    }
    ours += Seconds(t0);
    if (!r->ok() || r->downloadedBytes() != (64u << 20)) {
      state.SkipWithError("download failed");
      break;
    }
    // Drops this handle to the response between the two timings, so letting go of the body counts
    // for neither side.
    r.reset();
    auto t1 = std::chrono::steady_clock::now();
    // The time for curl includes starting a shell and the curl process.
    if (std::system(curlCmd.c_str()) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
    theirs += Seconds(t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ours / n;
  state.counters["curl_s"] = theirs / n;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
  // With an error_code, a failed clean-up does not throw out of the benchmark.
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_LoopbackDownload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
