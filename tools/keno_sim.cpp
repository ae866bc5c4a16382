// Plays many cards with the game's draw rule and pay table and prints the
// measured return beside the exact one.
//
//   keno-sim --spots K --cards N [--seed S]

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "keno/card_simulator.h"
#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace {

constexpr int kBadArguments = 2;

struct Options {
  int spots = 0;
  std::uint64_t cards = 0;
  std::uint64_t seed = 1;
};

int usage() {
  std::fprintf(stderr,
               "usage: keno-sim --spots K --cards N [--seed S]\n"
               "  K: marked spots, %d to %d\n"
               "  N: cards to play, a positive whole number\n"
               "  S: a whole number seed (default 1)\n",
               keno::kMinSpots, keno::kMaxSpots);
  return kBadArguments;
}

// The whole text must be digits; no sign, spaces or suffix.
std::optional<std::uint64_t> parseWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  bool haveSpots = false;
  bool haveCards = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::optional<std::uint64_t> value = parseWhole(argv[++i]);
    if (!value) return std::nullopt;
    if (name == "--spots") {
      if (*value < keno::kMinSpots || *value > keno::kMaxSpots) return std::nullopt;
      options.spots = static_cast<int>(*value);
      haveSpots = true;
    } else if (name == "--cards") {
      if (*value == 0) return std::nullopt;
      options.cards = *value;
      haveCards = true;
    } else if (name == "--seed") {
      options.seed = *value;
    } else {
      return std::nullopt;
    }
  }
  if (!haveSpots || !haveCards) return std::nullopt;
  return options;
}

void printResult(const Options& options, const keno::SimulationResult& result, double seconds) {
  const double exact = keno::returnWithBonus(options.spots);
  const double cards = static_cast<double>(result.cards);
  std::printf("%d spots, %llu cards, seed %llu\n\n", options.spots,
              static_cast<unsigned long long>(result.cards),
              static_cast<unsigned long long>(options.seed));
  std::printf(
      "  measured return   %8.3f%% ± %.3f%%  (%+.1f standard errors)\n",
      100.0 * result.returnPerCoin, 100.0 * result.standardError,
      result.standardError > 0.0 ? (result.returnPerCoin - exact) / result.standardError : 0.0);
  std::printf("  exact return      %8.3f%%\n", 100.0 * exact);
  std::printf("  base game         %8.3f%%   exact %.3f%%\n",
              100.0 * static_cast<double>(result.basePaid) / cards,
              100.0 * keno::baseReturn(options.spots));
  std::printf("  bonus rounds      %llu  (1 in %.2f cards, exact 1 in %.2f)\n",
              static_cast<unsigned long long>(result.bonusRounds),
              result.bonusRounds > 0 ? cards / static_cast<double>(result.bonusRounds) : 0.0,
              1.0 / keno::bonusTriggerProbability(options.spots));
  std::printf("  coins paid        %llu base + %llu bonus\n",
              static_cast<unsigned long long>(result.basePaid),
              static_cast<unsigned long long>(result.bonusPaid));
  std::printf("  speed             %.1f million cards per second (%.3f s)\n",
              seconds > 0.0 ? cards / seconds / 1e6 : 0.0, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) return usage();
  const auto start = std::chrono::steady_clock::now();
  const keno::SimulationResult result =
      keno::simulateCards(options->spots, options->cards, options->seed);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  printResult(*options, result, elapsed.count());
  return 0;
}
