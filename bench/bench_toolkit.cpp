#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/parsing/TDTParser.h"

namespace {

// A cell of one long digit run with no decimal point: the scan must stay linear.
void BM_CellScanLongDigitRun(benchmark::State& state) {
  const std::string cell(static_cast<std::size_t>(state.range(0)), '7');
  for (auto _ : state) {
    engine::Vector2 v;
    benchmark::DoNotOptimize(TavuEngine::TDTParser::TryParseVector2(cell, v));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CellScanLongDigitRun)->Range(1 << 10, 1 << 20);

void BM_CellParseRect(benchmark::State& state) {
  for (auto _ : state) {
    engine::Rect r;
    benchmark::DoNotOptimize(TavuEngine::TDTParser::TryParseRect("x:1.00, y:2.00, width:3.00, height:4.00", r));
  }
}
BENCHMARK(BM_CellParseRect);

}  // namespace
