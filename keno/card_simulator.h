#pragma once
#include <array>
#include <cstddef>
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

__extension__ using Wide = unsigned __int128;

// The balls not yet out sit in places i..79 of a board that starts in order;
// ball i takes a place uniform among them (a partial Fisher-Yates shuffle). That
// is the game's own rule, each ball uniform on the board with a repeat drawn
// again, in one step: both make ball i uniform among the 80 - i numbers left.
using Board = std::array<std::uint8_t, kNumbersOnBoard>;

constexpr Board orderedBoard() {
  Board board{};
  for (std::size_t i = 0; i < board.size(); ++i) board[i] = static_cast<std::uint8_t>(i);
  return board;
}
inline constexpr Board kOrderedBoard = orderedBoard();

// Balls are drawn in batches of seven from one 64-bit word: multiplying the
// word by 80 - i puts ball i's choice in the high word and leaves the rest of
// the randomness in the low word for the next. Fewer batches mean fewer words.
inline constexpr int kBatch = 7;

constexpr std::uint64_t batchRange(int first, int size) {
  std::uint64_t range = 1;
  for (int k = 0; k < size; ++k) range *= static_cast<std::uint64_t>(kNumbersOnBoard - first - k);
  return range;
}
// The choices are exactly uniform only if words whose final low word falls
// below 2^64 mod the batch's range are thrown away (about one in a million).
constexpr std::uint64_t rejectBelow(int first, int size) {
  const std::uint64_t range = batchRange(first, size);
  return (std::uint64_t{0} - range) % range;
}

struct Tally {
  unsigned hits = 0;
  unsigned last = 0;  // the last ball, 0..79
};

template <int kFirst, int kSize, bool kRecordOrder>
[[gnu::always_inline]] inline void drawBatch(CardRandom& random, Board& board, unsigned spots,
                                             Tally& tally, CardDraw& balls) {
  std::array<unsigned, kSize> choice;
  for (;;) {
    std::uint64_t rest = random.next();
#pragma GCC unroll 7
    for (int k = 0; k < kSize; ++k) {
      const Wide product = Wide{rest} * static_cast<unsigned>(kNumbersOnBoard - kFirst - k);
      choice[static_cast<std::size_t>(k)] = static_cast<unsigned>(product >> 64);
      rest = static_cast<std::uint64_t>(product);
    }
    if (rest >= rejectBelow(kFirst, kSize)) break;
  }
#pragma GCC unroll 7
  for (int k = 0; k < kSize; ++k) {
    const unsigned place = kFirst + k;
    const unsigned taken = place + choice[static_cast<std::size_t>(k)];
    const unsigned ball = board[taken];
    // Place `place` is never read again this card, so only the number moved
    // out of it needs writing.
    board[taken] = board[place];
    if constexpr (kRecordOrder) balls[place] = static_cast<std::uint8_t>(ball + 1);
    tally.hits += ball < spots;
    tally.last = ball;
  }
}

// Draws the 20 balls of one card; the hits count those on 0..spots-1.
template <bool kRecordOrder>
[[gnu::always_inline]] inline Tally drawBalls(CardRandom& random, unsigned spots, CardDraw& balls) {
  static_assert(kBallsDrawn == 3 * kBatch - 1);
  Board board = kOrderedBoard;
  Tally tally;
  drawBatch<0, kBatch, kRecordOrder>(random, board, spots, tally, balls);
  drawBatch<kBatch, kBatch, kRecordOrder>(random, board, spots, tally, balls);
  drawBatch<2 * kBatch, kBatch - 1, kRecordOrder>(random, board, spots, tally, balls);
  return tally;
}

}  // namespace draw_detail

// One card's 20 balls (1..80) in drawn order.
inline void drawCard(CardRandom& random, CardDraw& balls) {
  draw_detail::drawBalls<true>(random, 0, balls);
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
  CardDraw unused;
  const auto marked = static_cast<unsigned>(spots);
  const draw_detail::Tally tally = draw_detail::drawBalls<false>(random, marked, unused);
  return CardHits{static_cast<int>(tally.hits), tally.last < marked};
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
