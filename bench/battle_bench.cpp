// How fast headless battles run (simulated seconds per wall second, on one core) and whether a
// long run of them keeps memory flat.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "game/autoplay/Autoplay.h"

namespace {

// Plays automated battles without a screen and reports their speed and memory use. One benchmark
// repeats a fixed pairing, the other runs a long mixed series in one process. This reader supplies
// the series with its memory figures, walking the status entries key by key, and gives 0 when no
// VmRSS entry is found.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(256, '\n');
  }
  return 0;
}

void BM_AutoplayBattle(benchmark::State& state, const char* hero, const char* enemy) {
  game::AutoplayRunner runner("");
  std::uint64_t seed = 1;
  double simulated = 0;
  // The seed rises by one per iteration, so a run of n iterations times seeds 1 to n and not one
  // battle repeated. The runner is built before the loop and stays out of the timing.
  for (auto _ : state) {
    const game::BattleOutcome o = runner.Play(hero, enemy, seed++);
    simulated += o.seconds;
    benchmark::DoNotOptimize(o.turns);
  }
  state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_AutoplayBattle, knight_vs_goblin, "Knight", "Goblin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayBattle, sharper_vs_orc_warlord, "Sharper", "Orc Warlord")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayBattle, enchantress_vs_lich_king, "Enchantress", "Lich King")->Unit(benchmark::kMillisecond);

// 1,000 battles in one process: resident memory after the first 100 and after all of them.
void BM_ThousandBattlesMemory(benchmark::State& state) {
  for (auto _ : state) {
    game::AutoplayRunner runner("");
    long after100 = 0;
    double simulated = 0;
    for (int i = 0; i < 1000; ++i) {
      // The pairing repeats every six battles: i = 0 is Enchantress against Red Dragon, i = 1
      // Knight against Skeleton.
      simulated += runner.Play(i % 2 ? "Knight" : "Enchantress", i % 3 ? "Skeleton" : "Red Dragon",
                               static_cast<std::uint64_t>(i) + 1).seconds;
      // Index 99 is the hundredth battle.
      if (i == 99) after100 = ResidentKilobytes();
    }
    state.counters["rss_kb_after_100"] = static_cast<double>(after100);
    state.counters["rss_kb_after_1000"] = static_cast<double>(ResidentKilobytes());
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_ThousandBattlesMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
