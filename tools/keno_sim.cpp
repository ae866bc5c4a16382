// Plays many cards with the game's draw rule and pay table and prints the
// measured return beside the exact one.
//
//   keno-sim --spots K --cards N [--seed S]

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "keno/card_simulator.h"
#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace {

// Exit status for a bad command line; a finished run returns 0.
constexpr int kBadArguments = 2;

// Zero spots and cards are placeholders that parseOptions requires the caller to replace. The seed
// has a real default, so runs without --seed repeat the same cards.
struct Options {
  int spots = 0;
  std::uint64_t cards = 0;
  std::uint64_t seed = 1;
};

// Writes to stderr, which keeps stdout for results, and returns the exit status so that main can
// pass it straight on.
int usage(const char* problem) {
  std::fprintf(stderr,
               "keno-sim: %s\n"
               "usage: keno-sim --spots K --cards N [--seed S]\n"
               "  K: marked spots, %d to %d\n"
               "  N: cards to play, a positive whole number\n"
               "  S: a whole number seed (default 1)\n",
               problem, keno::kMinSpots, keno::kMaxSpots);
  return kBadArguments;
}

// The whole text must be digits; no sign, spaces or suffix.
std::optional<std::uint64_t> parseWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" leaves stop before end and is
  // refused. A number above the 64-bit range sets the error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Fills `options` from the command line, or says what is wrong with it.
const char* parseOptions(int argc, char** argv, Options& options) {
  bool haveSpots = false;
  bool haveCards = false;
  // Arguments are taken in pairs of name and value. The name is checked first, so a lone "--help"
  // is called unknown rather than short of a value. When an option is repeated, the last one
  // counts.
  for (int i = 1; i < argc; i += 2) {
    const std::string_view name = argv[i];
    if (name != "--spots" && name != "--cards" && name != "--seed") return "unknown option";
    if (i + 1 >= argc) return "an option is missing its value";
    const std::optional<std::uint64_t> value = parseWhole(argv[i + 1]);
    if (name == "--spots") {
      // The range is checked on the 64-bit value before the cast; otherwise 4294967301 could
      // narrow to 5 and pass.
      if (!value || *value < keno::kMinSpots || *value > keno::kMaxSpots)
        return "spots must be a whole number from 3 to 10";
      options.spots = static_cast<int>(*value);
      haveSpots = true;
    } else if (name == "--cards") {
      if (!value || *value == 0) return "cards must be a positive whole number";
      options.cards = *value;
      haveCards = true;
    } else {
      if (!value) return "the seed must be a whole number";
      options.seed = *value;
    }
  }
  // The flags record that an option was given, so the order of the options does not matter.
  if (!haveSpots || !haveCards) return "--spots and --cards are required";
  return nullptr;
}

// "13,304,553": counts of millions of cards read best grouped.
std::string grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so earlier positions stay valid: 13304553 has 8 digits, gets a
  // comma at 5 and then at 2. Stopping at 0 keeps "553" from gaining a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

void printResult(const Options& options, const keno::SimulationResult& result, double seconds) {
  const double exact = keno::returnWithBonus(options.spots);
  const double cards = static_cast<double>(result.cards);
  // The gap between measured and exact return in units of the standard error: 0.95 against 0.94
  // with an error of 0.005 is +2.0. A zero error gives 0 instead of a division by zero.
  const double deviations =
      result.standardError > 0.0 ? (result.returnPerCoin - exact) / result.standardError : 0.0;
  std::printf("%d spots, %s cards, seed %llu\n\n", options.spots, grouped(result.cards).c_str(),
              static_cast<unsigned long long>(options.seed));
  std::printf("  measured return   %.3f%% ± %.3f%%  (%+.1f standard errors from exact)\n",
              100.0 * result.returnPerCoin, 100.0 * result.standardError, deviations);
  std::printf("  exact return      %.3f%%\n", 100.0 * exact);
  std::printf("  base game         %.3f%%  (exact %.3f%%)\n",
              100.0 * static_cast<double>(result.basePaid) / cards,
              100.0 * keno::baseReturn(options.spots));
  // With no bonus rounds the measured rate prints as 1 in 0.00, which avoids dividing by zero.
  std::printf("  bonus rounds      %s  (1 in %.2f cards, exact 1 in %.2f)\n",
              grouped(result.bonusRounds).c_str(),
              result.bonusRounds > 0 ? cards / static_cast<double>(result.bonusRounds) : 0.0,
              1.0 / keno::bonusTriggerProbability(options.spots));
  std::printf("  coins paid        %s base + %s bonus\n", grouped(result.basePaid).c_str(),
              grouped(result.bonusPaid).c_str());
  std::printf("  speed             %.1f million cards per second (%.3f s)\n",
              seconds > 0.0 ? cards / seconds / 1e6 : 0.0, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // A null pointer means the options are complete; any text is the problem to print.
  if (const char* problem = parseOptions(argc, argv, options)) return usage(problem);
  // Only the simulation lies between the two clock readings, so the speed leaves out parsing and
  // printing. The steady clock does not jump when the system time is changed.
  const auto start = std::chrono::steady_clock::now();
  const keno::SimulationResult result =
      keno::simulateCards(options.spots, options.cards, options.seed);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  printResult(options, result, elapsed.count());
  return 0;
}
