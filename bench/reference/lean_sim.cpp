// The lean simulator keno-sim is measured against: the simplest partial
// Fisher-Yates shuffle over a fast generator, as a performance engineer would
// write it. wyrand (one multiply a word), two balls from each word by
// Lemire's multiply-shift with its rejection, so every ball is exactly uniform
// among those left; the permutation kept from card to card, the loop unrolled
// so each place's range is a constant, and hits counted as the balls fall.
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

#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace {

__extension__ using Wide = unsigned __int128;

struct Wyrand {
  std::uint64_t state;
  std::uint64_t next() {
    state += 0xA0761D6478BD642Fu;
    const Wide product = Wide{state} * (state ^ 0xE7037ED1A0B428DBu);
    return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
  }
};

// Uniform on 0..range-1 from 32 random bits; the few products that would
// favour some numbers are replaced by fresh ones.
inline unsigned below(Wyrand& random, std::uint32_t bits, std::uint32_t range) {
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
    for (unsigned i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint8_t>(i);
  }
  // Ball i: one of the 80 - i numbers not yet out, swapped into place i.
  unsigned ball(Wyrand& random, unsigned i, std::uint32_t bits) {
    const unsigned j = i + below(random, bits, keno::kNumbersOnBoard - i);
    const unsigned drawn = order[j];
    order[j] = order[i];
    order[i] = static_cast<std::uint8_t>(drawn);
    return drawn;
  }
  // The 20 balls of a card; the spots marked are 0..spots-1. The generator is
  // copied in so its state stays in a register: the byte stores into `order`
  // could otherwise alias it.
  int draw(Wyrand& shared, unsigned spots, bool& lastHit) {
    Wyrand random = shared;
    int hits = 0;
    unsigned last = 0;
#pragma GCC unroll 10
    for (unsigned i = 0; i < keno::kBallsDrawn; i += 2) {
      const std::uint64_t bits = random.next();
      hits += ball(random, i, static_cast<std::uint32_t>(bits)) < spots;
      last = ball(random, i + 1, static_cast<std::uint32_t>(bits >> 32));
      hits += last < spots;
    }
    lastHit = last < spots;
    shared = random;
    return hits;
  }
};

// The seed spread over the generator's word (splitmix64's finaliser), so
// nearby seeds start far apart.
std::uint64_t spread(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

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
  Wyrand random{spread(seed)};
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
        paid += static_cast<std::uint64_t>(
            keno::kBonusPayFactor *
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
