// The lean simulator keno-sim is measured against: the shortest honest program
// that plays the same cards. xoshiro256**, one bounded number per ball by
// multiply-shift with rejection, a partial Fisher-Yates shuffle over a
// permutation kept from card to card, and hits counted as the balls fall.
//
//   lean-sim --spots K --cards N [--seed S]
//
// Prints its return and its speed in keno-sim's words, so tools/perf-report
// reads both the same way.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace {

struct Xoshiro {
  std::array<std::uint64_t, 4> s;

  explicit Xoshiro(std::uint64_t seed) {
    for (std::uint64_t& word : s) {
      std::uint64_t z = (seed += 0x9E3779B97F4A7C15u);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      word = z ^ (z >> 31);
    }
  }
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t next() {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

// Uniform on 0..range-1 from 32 random bits (Lemire's multiply-shift); the
// few words that would favour some numbers are replaced by fresh ones.
inline unsigned below(Xoshiro& random, std::uint32_t bits, std::uint32_t range) {
  std::uint64_t m = std::uint64_t{bits} * range;
  if (static_cast<std::uint32_t>(m) < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (static_cast<std::uint32_t>(m) < threshold) m = (random.next() >> 32) * range;
  }
  return static_cast<unsigned>(m >> 32);
}

struct Board {
  std::array<std::uint8_t, keno::kNumbersOnBoard> order;
  Board() {
    for (int i = 0; i < keno::kNumbersOnBoard; ++i) order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  // Ball i of the card: one of the 80 - i numbers not yet out, swapped into place i.
  unsigned ball(Xoshiro& random, unsigned i, std::uint32_t bits) {
    const unsigned j = i + below(random, bits, keno::kNumbersOnBoard - i);
    std::swap(order[i], order[j]);
    return order[i];
  }
  // Draws 20 balls into the first 20 places, two from each random word; the
  // spots marked are 0..spots-1. The generator is copied in so that its state
  // stays in registers: stores of bytes into `order` could otherwise alias it.
  int draw(Xoshiro& shared, unsigned spots, bool& lastHit) {
    Xoshiro random = shared;
    int hits = 0;
    unsigned ball = 0;
    for (unsigned i = 0; i < keno::kBallsDrawn; i += 2) {
      const std::uint64_t bits = random.next();
      hits += this->ball(random, i, static_cast<std::uint32_t>(bits)) < spots;
      ball = this->ball(random, i + 1, static_cast<std::uint32_t>(bits >> 32));
      hits += ball < spots;
    }
    lastHit = ball < spots;
    shared = random;
    return hits;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int spots = 0;
  std::uint64_t cards = 0;
  std::uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--spots")) spots = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--cards")) cards = std::strtoull(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  if (spots < keno::kMinSpots || spots > keno::kMaxSpots || cards == 0) {
    std::fprintf(stderr, "usage: lean-sim --spots 3..10 --cards N [--seed S]\n");
    return 2;
  }
  const keno::PayRow& row = keno::payRow(spots);
  Xoshiro random(seed);
  Board board;
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t paid = 0;
  std::uint64_t bonusRounds = 0;
  for (std::uint64_t card = 0; card < cards; ++card) {
    bool lastHit = false;
    const int hits = board.draw(random, static_cast<unsigned>(spots), lastHit);
    paid += static_cast<std::uint64_t>(keno::multiplier(row, hits));
    if (keno::wins(row, hits) && lastHit) {
      ++bonusRounds;
      for (int play = 0; play < keno::kBonusPlays; ++play) {
        bool unused = false;
        paid += static_cast<std::uint64_t>(keno::kBonusPayFactor *
                                           keno::multiplier(row, board.draw(random, static_cast<unsigned>(spots), unused)));
      }
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%d spots, %llu cards, seed %llu\n\n", spots, static_cast<unsigned long long>(cards),
              static_cast<unsigned long long>(seed));
  std::printf("  measured return   %.3f%%  (exact %.3f%%)\n",
              100.0 * static_cast<double>(paid) / static_cast<double>(cards),
              100.0 * keno::returnWithBonus(spots));
  std::printf("  bonus rounds      %llu\n", static_cast<unsigned long long>(bonusRounds));
  std::printf("  speed             %.1f million cards per second (%.3f s)\n",
              static_cast<double>(cards) / seconds.count() / 1e6, seconds.count());
  return 0;
}
