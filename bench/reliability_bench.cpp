// What bounds the cost of hostile input: a 300,000-part state path, evaluated every frame of an
// `until` (one pass over the dump's keys, not the square of the path), and the ability bar
// redrawn for a huge health and charge (at most 10,000 points walked).
#include <benchmark/benchmark.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/rules/Health.h"
#include "game/scripting/Conditions.h"

namespace {

void BM_LongStatePath(benchmark::State& state) {
  const nlohmann::json dump = {{"a", {{"a", {{"b", 1}}}}}, {"hero", {{"HP", 30}}}, {"prefs", {{"Story.Knight", 2}}}};
  // Parts no key matches: the reading the cost used to grow with the square of.
  std::string path = "q";
  for (long i = 1; i < state.range(0); ++i) path += ".q";
  for (auto _ : state) benchmark::DoNotOptimize(game::scripting::FindStatePath(dump, path));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongStatePath)->RangeMultiplier(10)->Range(1'000, 300'000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_AbilityBarHugeHealth(benchmark::State& state) {
  for (auto _ : state) {
    game::rules::AbilityBar bar;
    benchmark::DoNotOptimize(game::rules::BarAdility(bar, INT_MAX, 300.0f, INT_MAX));
  }
}
BENCHMARK(BM_AbilityBarHugeHealth)->Unit(benchmark::kMicrosecond);

void BM_AbilityBarContentHealth(benchmark::State& state) {
  for (auto _ : state) {
    game::rules::AbilityBar bar;
    benchmark::DoNotOptimize(game::rules::BarAdility(bar, 3000, 300.0f, 9999));
  }
}
BENCHMARK(BM_AbilityBarContentHealth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
