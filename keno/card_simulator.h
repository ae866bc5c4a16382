#pragma once
#include <array>
#include <cstdint>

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

// One card's 20 balls in drawn order. Each ball is uniform on 1..80 and a
// repeat is simply redrawn, as in the game. Each 64-bit output gives two
// 32-bit candidates, mapped to 0..79 by multiply-shift; the few low products
// that would favour some numbers are rejected so every number stays equally
// likely. Repeats and rejections are common and random, so they are taken
// without branches: every candidate is written, and only a fresh one counts.
inline void drawCard(CardRandom& random, CardDraw& balls) {
  constexpr std::uint32_t kRejectBelow =
      static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kNumbersOnBoard);
  std::uint64_t low = 0;   // numbers 0..63 drawn, as bits
  std::uint64_t high = 0;  // numbers 64..79
  unsigned count = 0;
  const auto offer = [&](std::uint32_t candidate) {
    const std::uint64_t product = std::uint64_t{candidate} * kNumbersOnBoard;
    const auto number = static_cast<unsigned>(product >> 32);
    const std::uint64_t inHigh = number >> 6;
    const std::uint64_t bit = std::uint64_t{1} << (number & 63u);
    const std::uint64_t word = inHigh ? high : low;
    const std::uint64_t fresh =
        ((word & bit) == 0) & (static_cast<std::uint32_t>(product) >= kRejectBelow);
    const std::uint64_t added = bit & (0 - fresh);
    low |= added & (inHigh - 1);
    high |= added & (0 - inHigh);
    balls[count] = static_cast<std::uint8_t>(number + 1);
    count += static_cast<unsigned>(fresh);
  };
  while (count < kBallsDrawn) {
    const std::uint64_t bits = random.next();
    offer(static_cast<std::uint32_t>(bits));
    if (count < kBallsDrawn) offer(static_cast<std::uint32_t>(bits >> 32));
  }
}

struct SimulationResult {
  std::uint64_t cards = 0;
  std::uint64_t basePaid = 0;   // coins paid by the cards themselves
  std::uint64_t bonusPaid = 0;  // coins paid by their bonus rounds' free plays
  std::uint64_t bonusRounds = 0;
  double returnPerCoin = 0.0;   // coins paid per coin bet, bonus included
  double standardError = 0.0;   // of returnPerCoin, from each card's total pay
};

// Plays `cards` cards of `spots` marked spots (3..10) at one coin each.
SimulationResult simulateCards(int spots, std::uint64_t cards, std::uint64_t seed);

}  // namespace keno
