#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "state/card_seeds.h"

namespace keno {

// How a card's balls follow from its seed, for the card itself (play 0) and
// for each play of a bonus round after it (plays 1 to 12). Candidate `counter`
// of a play is the first four bytes, big-endian, of
//   HMAC-SHA-256(key = the 32-byte seed, message = [play, counter as 4 bytes big-endian])
// A value of 80 * 53687091 or more is passed over, so that the rest are
// uniform; any other value v gives the ball v % 80 + 1. The counter runs from
// 0 up, and a ball already drawn in the play is passed over, until 20 differ.
// docs/ARCHITECTURE.md gives an example to check a recomputation against.
class CardDraw {
 public:
  static constexpr std::uint32_t kUniformBelow = 80u * 53687091u;
  static constexpr int kCardPlay = 0;

  // The ball of one candidate, or nothing when its value is passed over.
  static std::optional<int> candidate(const state::CardSeed& seed, int play, std::uint32_t counter);
  // The next ball of a play in the order the counter gives them (a ball drawn
  // before may come again; the caller passes over it).
  static int nextBall(const state::CardSeed& seed, int play, std::uint32_t& counter);
  // The play's 20 different balls in the order they are drawn.
  static std::array<std::uint8_t, 20> balls(const state::CardSeed& seed, int play);
};

}  // namespace keno
