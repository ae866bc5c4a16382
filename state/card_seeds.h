#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace state {

// The 32 bytes a card's draw follows from (keno::CardDraw).
using CardSeed = std::array<std::uint8_t, 32>;

// Lower-case hex, 64 characters, as the save file and the history keep it.
std::string hexOf(const CardSeed& seed);
// False unless `hex` is exactly 64 hex digits.
bool seedFromHex(std::string_view hex, CardSeed& seed);

// What the game shows before a card is marked: SHA-256 of its seed. It binds
// the game to the seed without telling it.
CardSeed commitmentOf(const CardSeed& seed);

// The player's own word, mixed into every card's draw (keno::CardDraw::key):
// capital letters and digits, at most kMostWordLetters; empty when none is set.
inline constexpr std::size_t kMostWordLetters = 12;
bool isDrawWord(std::string_view word);

// Where the cards' seeds come from: the operating system's random source, or,
// for a session with a fixed seed, a stream of its own keyed by that seed and
// the card's number, so that such a session replays exactly, across restarts
// too. Nothing on screen draws from it: the cosmetic randomness is
// platform::Random's.
class CardSeeds {
 public:
  CardSeeds();

  // Seeds from now on follow `session` (keno --seed N, a script's `seed N`).
  void fix(std::uint64_t session) { session_ = session; }
  bool fixed() const { return session_.has_value(); }
  // The seed of card number `card`.
  CardSeed seedFor(std::uint64_t card) const;

  // For tests: balls (1 to 80) handed out before any the seed gives. A card
  // charged while balls are queued keeps no seed: its draw follows none, and
  // a stop refunds it as it does cards of earlier versions.
  void queueBall(int ball) { queued_.push_back(ball); }
  std::optional<int> takeQueuedBall();
  std::size_t queued() const { return queued_.size(); }
  void clearQueue() { queued_.clear(); }

 private:
  std::optional<std::uint64_t> session_;
  std::deque<int> queued_;
};

}  // namespace state
