#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "state/card_seeds.h"

namespace keno {

// How a card's balls follow from its key, for the card itself (play 0) and
// for each play of a bonus round after it (plays 1 to 12). Candidate `counter`
// of a play is the first four bytes, big-endian, of
//   HMAC-SHA-256(key = the card's 32-byte key, message = [play, counter as 4 bytes big-endian])
// A value of 80 * 53687091 or more is passed over, so that the rest are
// uniform; any other value v gives the ball v % 80 + 1. The counter runs from
// 0 up, and a ball already drawn in the play is passed over, until 20 differ.
// The key is not the committed seed itself but one mixed with the player's
// word (key()), so that neither side alone chooses the draw.
// docs/ARCHITECTURE.md gives an example to check a recomputation against.
class CardDraw {
 public:
  // The key a card's balls follow from:
  //   HMAC-SHA-256(key = the seed, message = the word's bytes, then the card's number as 8 bytes
  //   big-endian)
  // The number has a fixed length, so a word and a number never read as another pair.
  static state::CardSeed key(const state::CardSeed& seed, std::string_view word,
                             std::uint64_t card);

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
