// Loading every start-up table of the packed demo content: read the data
// bundle, descramble it, open it and read the 68 table assets with the tables
// their rows name, as the start-up does.
#include <benchmark/benchmark.h>

#include "content/EncryptSys.h"
#include "content/PackedContent.h"
#include "content/TableLoader.h"
#include "data/TableCatalogue.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Files.h"

namespace {

void BM_LoadAllTablesFromPackedBundle(benchmark::State& state) {
  const std::string path = PackedContent::Root() + "/streaming/" + TableCatalogue::kDataBundle;
  if (!engine::Files::Exists(path)) {
    state.SkipWithError("packed content missing: build the varo-content target");
    return;
  }
  int tables = 0;
  for (auto _ : state) {
    auto bytes = EncryptSys::LoadFile(path);
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes));
    TableLoader loader([&](const std::string& name) -> std::optional<std::string> {
      auto text = bundle->LoadAsset<engine::TextAsset>(name);
      if (!text) return std::nullopt;
      return text->bytes;
    });
    tables = 0;
    for (const TableAsset& t : TableCatalogue::StartupTables())
      if (loader.Load(t.assetName, t.holderType)) ++tables;
    benchmark::DoNotOptimize(tables);
    bundle->Unload(true);
  }
  state.counters["tables"] = tables;
}
BENCHMARK(BM_LoadAllTablesFromPackedBundle)->Unit(benchmark::kMillisecond);

}  // namespace
