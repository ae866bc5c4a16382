// The card simulator's speed, in cards per second, for the smallest and the
// largest card.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "keno/card_simulator.h"

namespace {

constexpr std::uint64_t kCardsPerIteration = 100000;

void simulate(benchmark::State& state) {
  const int spots = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  std::uint64_t cards = 0;
  for (auto _ : state) {
    const keno::SimulationResult result = keno::simulateCards(spots, kCardsPerIteration, seed++);
    benchmark::DoNotOptimize(result);
    cards += result.cards;
  }
  state.counters["cards_per_s"] =
      benchmark::Counter(static_cast<double>(cards), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(simulate)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
