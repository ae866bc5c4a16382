// The game's own draw over two million cards, each from its own seed: every
// number as likely as any other, in the first and the last place of the draw
// as well as over the whole card, and never twice in one card. It reports the
// chi-square p-values and exits 1 when a number came twice or a p-value is
// below one in a million (the seed is fixed, so a run repeats exactly).
//
//   draw_fairness_bench [--cards N] [Google Benchmark's options]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "keno/card_draw.h"
#include "keno/card_layout.h"
#include "keno/chi_square.h"
#include "keno/pick_balls.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "screens/game_hooks.h"
#include "state/game.h"

namespace {

constexpr std::uint64_t kSeed = 2026;
constexpr double kFailBelow = 1e-6;
std::int64_t gCards = 2'000'000;

using Counts = std::array<std::int64_t, 81>;

struct DrawTally {
  std::int64_t cards = 0;
  std::int64_t cardsWithARepeat = 0;
  Counts all{}, first{}, last{};
};

// One card's twenty balls as StartRoll draws them, from the card's own seed:
// a number already out is drawn again.
void drawCard(state::Game& game) {
  state::GameState& s = game.gs;
  game.lastCard += 1;
  game.drawKey = keno::CardDraw::key(game.cardSeeds.seedFor(game.lastCard), "", game.lastCard);
  keno::beginPlay(game, 0);
  s.z.fill(0);
  for (int k = 1; k <= keno::kSpots; ++k) s.n[k] = state::Spot::Plain;
  s.marked = 0;
  while (s.marked < keno::kBalls) {
    s.marked += 1;
    keno::PickBalls(game);
    if (s.same == 1) {
      s.same = 0;
      s.marked -= 1;
    }
  }
}

void count(const state::GameState& s, DrawTally& tally) {
  std::uint64_t seen[2] = {0, 0};
  bool repeat = false;
  for (int i = 1; i <= keno::kBalls; ++i) {
    const int number = s.z[i];
    if (number < 1 || number > keno::kSpots) {
      repeat = true;
      continue;
    }
    const std::uint64_t bit = std::uint64_t{1} << (number % 64);
    repeat = repeat || (seen[number / 64] & bit) != 0;
    seen[number / 64] |= bit;
    tally.all[static_cast<std::size_t>(number)] += 1;
  }
  tally.first[static_cast<std::size_t>(s.z[1])] += 1;
  tally.last[static_cast<std::size_t>(s.z[keno::kBalls])] += 1;
  tally.cards += 1;
  tally.cardsWithARepeat += repeat ? 1 : 0;
}

// One place of the draw: 80 cells each expected cards / 80 times.
keno::ChiSquare onePlace(const Counts& counts, std::int64_t cards) {
  keno::ChiSquare test;
  const double expected = static_cast<double>(cards) / keno::kSpots;
  for (int k = 1; k <= keno::kSpots; ++k) {
    const double off = static_cast<double>(counts[static_cast<std::size_t>(k)]) - expected;
    test.statistic += off * off / expected;
  }
  test.degrees = keno::kSpots - 1;
  keno::finish(test);
  return test;
}

struct Verdict {
  DrawTally tally;
  keno::ChiSquare numbers, firstBall, lastBall;
  bool ran = false;
};
Verdict gVerdict;

void BM_TenMillionCards(benchmark::State& state) {
  platform::HeadlessBackend backend;
  platform::RecordingAdExtension ads;
  state::GameConfig config;
  config.saveFolder = std::filesystem::temp_directory_path() / "keno-draw-fairness-unused";
  config.seed = kSeed;
  for (auto _ : state) {
    state::Game game(backend.audio(), ads, config, screens::gameHooks());
    DrawTally tally;
    for (std::int64_t card = 0; card < gCards; ++card) {
      drawCard(game);
      count(game.gs, tally);
    }
    gVerdict.tally = tally;
  }
  const DrawTally& t = gVerdict.tally;
  gVerdict.numbers = keno::numbersChiSquare(t.all, t.cards);
  gVerdict.firstBall = onePlace(t.first, t.cards);
  gVerdict.lastBall = onePlace(t.last, t.cards);
  gVerdict.ran = true;
  state.counters["cards"] = static_cast<double>(t.cards);
  state.counters["cards_with_a_repeat"] = static_cast<double>(t.cardsWithARepeat);
  state.counters["numbers_p"] = gVerdict.numbers.pValue;
  state.counters["first_ball_p"] = gVerdict.firstBall.pValue;
  state.counters["last_ball_p"] = gVerdict.lastBall.pValue;
  state.counters["balls_per_s"] =
      benchmark::Counter(static_cast<double>(t.cards) * keno::kBalls, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenMillionCards)->Iterations(1)->Unit(benchmark::kSecond);

void printTest(const char* what, const keno::ChiSquare& test) {
  std::printf("  %-34s chi-square %10.3f on %d degrees of freedom, p = %.4f\n", what,
              test.statistic, test.degrees, test.pValue);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--cards") == 0) gCards = std::atoll(argv[i + 1]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!gVerdict.ran) return 0;  // filtered out
  const DrawTally& t = gVerdict.tally;
  std::printf("The game's draw, seed %llu:\n", static_cast<unsigned long long>(kSeed));
  printTest("every ball (draw-corrected)", gVerdict.numbers);
  printTest("the first ball", gVerdict.firstBall);
  printTest("the last ball", gVerdict.lastBall);
  const double lowest =
      std::min({gVerdict.numbers.pValue, gVerdict.firstBall.pValue, gVerdict.lastBall.pValue});
  const bool fair = t.cardsWithARepeat == 0 && lowest >= kFailBelow && t.cards == gCards;
  std::printf(
      "draw_fairness: %s: %lld cards (%lld balls), %lld with a number twice, lowest p = %.4f\n",
      fair ? "fair" : "NOT FAIR", static_cast<long long>(t.cards),
      static_cast<long long>(t.cards * keno::kBalls), static_cast<long long>(t.cardsWithARepeat),
      lowest);
  return fair ? 0 : 1;
}
