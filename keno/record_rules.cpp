/*
 * Checks a history record by working out again what its play should have given. whyNotByTheRules
 * tests marks, bet, balls and pay in that order and returns words for the first that fails; the
 * draw itself comes last, and only when the record has a seed. followsTheRules reduces the answer
 * to yes or no, which is the form the history takes as its check.
 */
#include "keno/record_rules.h"

#include <algorithm>
#include <bitset>

#include "keno/card_draw.h"
#include "keno/pay_table.h"
#include "state/game_rules.h"

namespace keno {

namespace {

using state::kBonusPlays;
constexpr int kNumbers = 80;

template <std::size_t N>
bool distinctNumbers(const std::array<std::uint8_t, N>& numbers, int count) {
  // The extra bit lets a number from 1 to 80 be its own index; the range test below comes before
  // the lookup, so 0 or 81 is refused without being looked up.
  std::bitset<kNumbers + 1> seen;
  for (int i = 0; i < count; ++i) {
    const int n = numbers[static_cast<std::size_t>(i)];
    if (n < 1 || n > kNumbers || seen[static_cast<std::size_t>(n)]) return false;
    seen[static_cast<std::size_t>(n)] = true;
  }
  return true;
}

// The first ball of the record that differs from the draw's, in words.
std::string firstBallOff(const std::array<std::uint8_t, 20>& drawn,
                         const std::array<std::uint8_t, 20>& expected) {
  // The caller has already found the arrays unequal, so the mismatch lies before the end and i is
  // a valid index.
  const auto off = std::mismatch(drawn.begin(), drawn.end(), expected.begin());
  const auto i = static_cast<std::size_t>(off.first - drawn.begin());
  return "ball " + std::to_string(i + 1) + " is " + std::to_string(drawn[i]) +
         " where its draw gives " + std::to_string(expected[i]);
}

// A bonus play does not say which play of its round it was: the play whose
// first ball is the record's first is the one to compare.
std::string whyBallsDoNotFollow(const state::PlayRecord& r, const state::CardSeed& key) {
  if (r.isCard()) {
    const std::array<std::uint8_t, 20> expected = CardDraw::balls(key, CardDraw::kCardPlay);
    return expected == r.drawn ? std::string() : firstBallOff(r.drawn, expected);
  }
  for (int play = 1; play <= kBonusPlays; ++play) {
    std::uint32_t counter = 0;
    // The first ball is a cheap filter: all twenty are worked out only for a play that begins like
    // the record. The counter starts from 0 for each play.
    if (CardDraw::nextBall(key, play, counter) == r.drawn[0] &&
        CardDraw::balls(key, play) == r.drawn)
      return {};
  }
  return "its balls are those of no bonus play its draw gives";
}

std::string whyDrawIsNotItsSeeds(const state::PlayRecord& r) {
  state::CardSeed seed{};
  if (!state::seedFromHex(r.seed, seed)) return "its seed is not 64 hex digits";
  if (r.commitment.empty()) return whyBallsDoNotFollow(r, seed);
  if (r.commitment != state::hexOf(state::commitmentOf(seed)))
    return "its commitment is not the SHA-256 of its seed";
  if (!state::isDrawWord(r.word)) return "its word is not one the game takes";
  return whyBallsDoNotFollow(r, CardDraw::key(seed, r.word, r.card));
}

}  // namespace

std::string whyNotByTheRules(const state::PlayRecord& r) {
  // The count is checked before distinctNumbers uses it as its loop bound, and before payRow is
  // asked for a row below.
  if (r.markCount < kMinSpots || r.markCount > kMaxSpots || !distinctNumbers(r.marks, r.markCount))
    return "its marks are not 3 to 10 different numbers from 1 to 80";
  if (r.bet < 1 || r.bet > 10) return "its bet is not 1 to 10 coins";
  if (!distinctNumbers(r.drawn, static_cast<int>(r.drawn.size())))
    return "its balls are not 20 different numbers from 1 to 80";
  // A bet of 5 at a multiplier of 3 must have paid 15 coins on a card, or 30 on a bonus play.
  const long long pay = static_cast<long long>(r.bet) * multiplier(payRow(r.markCount), r.hits()) *
                        (r.isCard() ? 1 : state::kBonusPayFactor);
  if (r.paid != pay)
    return "it paid " + std::to_string(r.paid) + " coins where the table pays " +
           std::to_string(pay);
  // With neither seed nor commitment there is no draw to work out again, so the record passes on
  // the checks above.
  if (r.seed.empty())
    return r.commitment.empty() ? std::string() : "it has a commitment but no seed";
  return whyDrawIsNotItsSeeds(r);
}

bool followsTheRules(const state::PlayRecord& r) { return whyNotByTheRules(r).empty(); }

void checkHistoryByTheRules(state::CardHistory& history) { history.setRuleCheck(followsTheRules); }

}  // namespace keno
