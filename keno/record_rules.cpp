#include "keno/record_rules.h"

#include <algorithm>
#include <bitset>

#include "keno/card_draw.h"
#include "keno/pay_table.h"

namespace keno {

namespace {

constexpr int kBonusPlays = 12;
constexpr int kNumbers = 80;

template <std::size_t N>
bool distinctNumbers(const std::array<std::uint8_t, N>& numbers, int count) {
  std::bitset<kNumbers + 1> seen;
  for (int i = 0; i < count; ++i) {
    const int n = numbers[static_cast<std::size_t>(i)];
    if (n < 1 || n > kNumbers || seen[static_cast<std::size_t>(n)]) return false;
    seen[static_cast<std::size_t>(n)] = true;
  }
  return true;
}

// A bonus play does not say which play of its round it was: the play whose
// first ball is the record's first is the one to compare.
bool ballsFollowSeed(const state::PlayRecord& r, const state::CardSeed& seed) {
  if (r.isCard()) return CardDraw::balls(seed, CardDraw::kCardPlay) == r.drawn;
  for (int play = 1; play <= kBonusPlays; ++play) {
    std::uint32_t counter = 0;
    if (CardDraw::nextBall(seed, play, counter) == r.drawn[0] &&
        CardDraw::balls(seed, play) == r.drawn)
      return true;
  }
  return false;
}

}  // namespace

bool followsTheRules(const state::PlayRecord& r) {
  if (r.markCount < kMinSpots || r.markCount > kMaxSpots || r.bet < 1 || r.bet > 10 ||
      !distinctNumbers(r.marks, r.markCount) ||
      !distinctNumbers(r.drawn, static_cast<int>(r.drawn.size())))
    return false;
  const long long pay = static_cast<long long>(r.bet) * multiplier(payRow(r.markCount), r.hits()) *
                        (r.isCard() ? 1 : 2);
  if (r.paid != pay) return false;
  if (r.seed.empty()) return true;
  state::CardSeed seed{};
  return state::seedFromHex(r.seed, seed) && ballsFollowSeed(r, seed);
}

void checkHistoryByTheRules(state::CardHistory& history) { history.setRuleCheck(followsTheRules); }

}  // namespace keno
