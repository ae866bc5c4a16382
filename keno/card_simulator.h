#pragma once
#include <array>
#include <cstdint>

#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

// Plays many cards quickly with the game's own draw rule, to check the pay
// table's return by measurement.
namespace keno {

// xoshiro256**, seeded through splitmix64: fast, and good enough that the
// measured return has no bias a simulation could see.
class CardRandom {
 public:
  explicit CardRandom(std::uint64_t seed);
  std::uint64_t next() {
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
  }

 private:
  static std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::array<std::uint64_t, 4> state_;
};

using CardDraw = std::array<std::uint8_t, kBallsDrawn>;

namespace draw_detail {

inline constexpr int kPerBatch = 4;  // 80^4 < 2^32, so four numbers fit one 32-bit word
inline constexpr std::uint64_t kBatchRange =
    std::uint64_t{kNumbersOnBoard} * kNumbersOnBoard * kNumbersOnBoard * kNumbersOnBoard;
// Multiply-shift on the whole batch favours some outcomes unless the products
// whose low word falls below 2^32 mod 80^4 are thrown away (under 1 in 100).
inline constexpr std::uint32_t kRejectBelow =
    static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kBatchRange);

using DrawnNumbers = std::array<std::uint8_t, kNumbersOnBoard>;  // by number 0..79: 1 once out

// Four independent numbers, each uniform on 0..79, from one 32-bit word: each
// multiply by 80 takes the next number from the high word and leaves the rest
// of the randomness in the low word. A repeat is simply redrawn; it costs no
// branch, as repeats are common and random: every number is written in turn
// and only a fresh one moves the count on. True once the 20th is out, which
// is left in `last`.
template <bool kRecordOrder>
inline bool offerBatch(std::uint32_t word, DrawnNumbers& drawn, unsigned& count, unsigned& last,
                       CardDraw& balls) {
  std::array<unsigned, kPerBatch> numbers;
  std::uint64_t rest = word;
#pragma GCC unroll 4
  for (unsigned& number : numbers) {
    const std::uint64_t product = rest * kNumbersOnBoard;
    number = static_cast<unsigned>(product >> 32);
    rest = product & 0xFFFFFFFFu;
  }
  if (rest < kRejectBelow) return false;
#pragma GCC unroll 4
  for (const unsigned number : numbers) {
    const unsigned seen = drawn[number];
    drawn[number] = 1;
    if constexpr (kRecordOrder) balls[count] = static_cast<std::uint8_t>(number + 1);
    count += 1u - seen;
    if (count == kBallsDrawn) {
      last = number;
      return true;
    }
  }
  return false;
}

// Draws until 20 numbers are out and returns the last one (0..79). The count
// stays a local so it can live in a register through the hot loop.
template <bool kRecordOrder>
inline unsigned drawNumbers(CardRandom& random, DrawnNumbers& drawn, CardDraw& balls) {
  unsigned count = 0;
  unsigned last = 0;
  for (;;) {
    const std::uint64_t bits = random.next();
    const auto low = static_cast<std::uint32_t>(bits);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    if (offerBatch<kRecordOrder>(low, drawn, count, last, balls)) return last;
    if (offerBatch<kRecordOrder>(high, drawn, count, last, balls)) return last;
  }
}

}  // namespace draw_detail

// One card's 20 balls in drawn order. Each ball is uniform on 1..80 and a
// repeat is simply redrawn, as in the game.
inline void drawCard(CardRandom& random, CardDraw& balls) {
  draw_detail::DrawnNumbers drawn{};
  draw_detail::drawNumbers<true>(random, drawn, balls);
}

struct CardHits {
  int hits = 0;
  bool lastBallHit = false;  // the 20th ball is one of the hits
};

// The same draw as drawCard, from the same random numbers, reduced to what
// settles a card marked on 1..spots; it skips keeping the order, which the
// simulator's hot loop has no use for. Forced inline so the generator's state
// stays in registers from card to card.
[[gnu::always_inline]] inline CardHits drawHits(CardRandom& random, int spots) {
  draw_detail::DrawnNumbers drawn{};
  CardDraw unused;
  const auto last = static_cast<int>(draw_detail::drawNumbers<false>(random, drawn, unused));
  CardHits result;
  for (int number = 0; number < spots; ++number)
    result.hits += drawn[static_cast<std::size_t>(number)];
  result.lastBallHit = last < spots;
  return result;
}

struct SimulationResult {
  std::uint64_t cards = 0;
  std::uint64_t basePaid = 0;   // coins paid by the cards themselves
  std::uint64_t bonusPaid = 0;  // coins paid by their bonus rounds' free plays
  std::uint64_t bonusRounds = 0;
  double returnPerCoin = 0.0;  // coins paid per coin bet, bonus included
  double standardError = 0.0;  // of returnPerCoin, from each card's total pay
};

// Plays `cards` cards of `spots` marked spots (3..10) at one coin each.
SimulationResult simulateCards(int spots, std::uint64_t cards, std::uint64_t seed);

}  // namespace keno
