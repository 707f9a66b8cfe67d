// The two conversions every label and report line goes through.

#include <benchmark/benchmark.h>

#include <string>

#include "design.h"

namespace flyback {
namespace {

void BM_ParseNumber(benchmark::State& state) {
  const RegionalFormats formats;
  std::string text = "22.8";  // a field text as typed (Ae in mm²)
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(ParseNumber(text, formats));
  }
}
BENCHMARK(BM_ParseNumber);

// A stored double with all 15 shown digits in use.
void BM_FormatNumber(benchmark::State& state) {
  const RegionalFormats formats;
  double value = 2.0 / 3.0 * 173.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(FormatNumber(value, formats));
  }
}
BENCHMARK(BM_FormatNumber);

void BM_RoundTurns(benchmark::State& state) {
  double value = 61.7346;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(RoundTurns(value));
  }
}
BENCHMARK(BM_RoundTurns);

}  // namespace
}  // namespace flyback
