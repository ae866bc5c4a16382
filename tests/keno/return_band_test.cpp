#include "keno/return_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "keno/pay_table.h"
#include "keno/pay_table_return.h"
#include "state/game_rules.h"

namespace {

using keno::PlayedCard;
using Distribution = std::map<long long, double>;  // cents -> chance

// The chance of h hits among `spots` marks, from factorials: independent of the
// game's own table of binomials.
double hypergeometric(int spots, int hits) {
  auto logChoose = [](int n, int r) {
    return std::lgamma(n + 1.0) - std::lgamma(r + 1.0) - std::lgamma(n - r + 1.0);
  };
  if (hits > spots || hits > 20 || 20 - hits > 80 - spots) return 0;
  return std::exp(logChoose(spots, hits) + logChoose(80 - spots, 20 - hits) - logChoose(80, 20));
}

// Totals above `cut` are dropped: no pay is negative, so they never come back
// below it, and the chances kept up to `cut` stay exact.
Distribution sum(const Distribution& a, const Distribution& b, long long cut) {
  Distribution out;
  for (auto [x, px] : a)
    for (auto [y, py] : b) {
      if (x + y > cut) break;
      out[x + y] += px * py;
    }
  return out;
}

// One card's pay in cents: the table's row, and on a win whose last ball is
// one of its h hits (h in 20) the bonus round's plays at the bonus factor.
Distribution cardPay(int spots, long long wager, long long cut) {
  const keno::PayRow& row = keno::payRow(spots);
  Distribution play;
  for (int h = 0; h <= spots; ++h)
    play[state::kBonusPayFactor * wager * row.multiplier[h]] += hypergeometric(spots, h);
  Distribution round{{0, 1.0}};
  for (int i = 0; i < state::kBonusPlays; ++i) round = sum(round, play, cut);
  Distribution card;
  for (int h = 0; h <= spots; ++h) {
    const long long pay = wager * row.multiplier[h];
    const double opens = pay > 0 ? h / 20.0 : 0;
    card[pay] += hypergeometric(spots, h) * (1 - opens);
    for (auto [b, pb] : round)
      if (pay + b <= cut) card[pay + b] += hypergeometric(spots, h) * opens * pb;
  }
  return card;
}

struct Reading {
  double low = 0, median = 0, high = 0, worse = 0, atMost = 0;
};

// The percentiles as the smallest total whose cumulative chance reaches them.
// Totals are kept up to ten times the wager (or the player's pay), which
// must hold the top 97.5th percentile.
Reading exactly(const std::vector<PlayedCard>& cards, long long paid) {
  long long wagered = 0;
  for (const PlayedCard& c : cards) wagered += c.wagerCents;
  const long long cut = std::max(paid, 10 * wagered);
  Distribution total{{0, 1.0}};
  for (const PlayedCard& c : cards) total = sum(total, cardPay(c.spots, c.wagerCents, cut), cut);
  double kept = 0;
  for (auto [x, p] : total) kept += p;
  EXPECT_GT(kept, 0.975);
  Reading r;
  double below = 0;
  bool low = false, median = false, high = false;
  for (auto [x, p] : total) {
    if (x < paid) r.worse += p;
    if (x <= paid) r.atMost += p;
    below += p;
    const double ratio = static_cast<double>(x) / static_cast<double>(wagered);
    if (!low && below >= 0.025) r.low = ratio, low = true;
    if (!median && below >= 0.5) r.median = ratio, median = true;
    if (!high && below >= 0.975) r.high = ratio, high = true;
  }
  return r;
}

std::vector<PlayedCard> cards(std::initializer_list<std::pair<int, PlayedCard>> groups) {
  std::vector<PlayedCard> out;
  for (const auto& [n, card] : groups)
    for (int i = 0; i < n; ++i) out.push_back(card);
  return out;
}

struct History {
  const char* name;
  std::vector<PlayedCard> cards;
  long long paidCents;
};

class ExactBand : public ::testing::TestWithParam<History> {};

// The game's counting (binary powers of each group of alike cards, on the
// wagers' common grid) against a plain card-by-card convolution of every
// possible pay, cents by cents.
TEST_P(ExactBand, MatchesAConvolutionCardByCard) {
  const History& h = GetParam();
  keno::ReturnBand band(h.cards, h.paidCents);
  band.countAll();
  ASSERT_TRUE(band.counted());
  EXPECT_TRUE(band.exact());
  const Reading want = exactly(h.cards, h.paidCents);
  EXPECT_DOUBLE_EQ(band.low(), want.low);
  EXPECT_DOUBLE_EQ(band.median(), want.median);
  EXPECT_DOUBLE_EQ(band.high(), want.high);
  EXPECT_NEAR(band.worse(), want.worse, 1e-12 + 1e-9 * want.worse);
  EXPECT_NEAR(band.atMost(), want.atMost, 1e-12 + 1e-9 * want.atMost);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, ExactBand,
    ::testing::Values(
        // Nothing won on 3 and 5 spots: no fair player does worse.
        History{"WonNothing", cards({{9, {3, 25}}, {4, {5, 50}}}), 0},
        History{"ThreeSizesThreeWagers", cards({{6, {4, 100}}, {3, {7, 30}}, {1, {10, 100}}}), 830},
        History{"OneSizeAtTwoWagers", cards({{12, {6, 5}}, {6, {6, 20}}}), 245},
        History{"ABigWin", cards({{5, {3, 10}}, {2, {8, 10}}}), 6000},
        // Long enough that the band's foot stands clear of 0.
        History{"NinetyCards", cards({{60, {3, 25}}, {30, {4, 50}}}), 2100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnBand, ThreeHundredCardsThatWonNothingAreAsRareAsTheirLossesTogether) {
  keno::ReturnBand band(cards({{300, {3, 100}}}), 0);
  band.countAll();
  double allLost = 1;
  for (int i = 0; i < 300; ++i) allLost *= hypergeometric(3, 0) + hypergeometric(3, 1);
  ASSERT_LT(allLost, 1e-20);
  EXPECT_EQ(band.worse(), 0);
  EXPECT_NEAR(band.atMost(), allLost, 1e-9 * allLost);
  EXPECT_GT(band.low(), 0.3);
}

// Wagers a cent apart from a hundred dollars would need a grid too long; the
// coarser one keeps the percentiles within a step or two of the exact ones.
TEST(ReturnBand, WidelyDifferentWagersShareACoarserGrid) {
  const std::vector<PlayedCard> played = cards({{3, {3, 1}}, {2, {3, 9700}}});
  keno::ReturnBand band(played, 2 * 3 * 9700);
  band.countAll();
  EXPECT_FALSE(band.exact());
  const Reading want = exactly(played, 2 * 3 * 9700);
  EXPECT_NEAR(band.low(), want.low, 0.002);
  EXPECT_NEAR(band.median(), want.median, 0.002);
  EXPECT_NEAR(band.high(), want.high, 0.002);
}

TEST(ReturnBand, IsCountedASliceAtATime) {
  keno::ReturnBand band(cards({{3000, {10, 100}}}), 276000);
  int slices = 0;
  while (!band.counted() && slices < 100000) {
    band.advance(2'000'000);
    ++slices;
  }
  EXPECT_GT(slices, 10);
  EXPECT_TRUE(band.counted());
  EXPECT_LT(band.low(), band.median());
  EXPECT_LT(band.median(), keno::returnWithBonus(10));  // the long right tail lifts the mean
  EXPECT_LT(band.median(), band.high());
}

}  // namespace

namespace {

// Cards played with random bonuses unlocked, drawn here from a plain shuffle:
// after a losing card, unless it is the last loss of a row that brings the
// interstitial, a round follows by chance.
struct Simulated {
  double perCard = 0, spread = 0;  // random bonus coins per coin bet, and its standard error
};

Simulated simulateRandomBonuses(int spots, int cards, std::mt19937_64& engine) {
  const keno::PayRow& row = keno::payRow(spots);
  std::array<int, 80> board;
  std::iota(board.begin(), board.end(), 1);
  const auto hits = [&] {
    for (int i = 0; i < 20; ++i)
      std::swap(board[static_cast<std::size_t>(i)],
                board[static_cast<std::size_t>(i) + engine() % (80 - static_cast<unsigned>(i))]);
    return static_cast<int>(
        std::count_if(board.begin(), board.begin() + 20, [&](int n) { return n <= spots; }));
  };
  int losses = 0;
  double sum = 0, squares = 0;
  for (int c = 0; c < cards; ++c) {
    double pay = 0;
    if (hits() < row.winsFrom) {
      losses = (losses + 1) % state::kLossesPerInterstitial;
      if (losses != 0 && engine() % state::kRandomBonusOneIn == 0)
        for (int play = 0; play < state::kBonusPlays; ++play)
          pay += state::kBonusPayFactor * row.multiplier[hits()];
    }
    sum += pay;
    squares += pay * pay;
  }
  const double mean = sum / cards;
  return {mean, std::sqrt((squares / cards - mean * mean) / cards)};
}

TEST(RandomBonusReturn, AgreesWithSimulatedPlay) {
  std::mt19937_64 engine(22);
  for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
    const Simulated sim = simulateRandomBonuses(spots, 400000, engine);
    EXPECT_NEAR(keno::randomBonusReturn(spots), sim.perCard, 4 * sim.spread) << spots << " spots";
  }
  // The loss that brings the interstitial is never followed by a round.
  double losing = 0;
  for (int h = 0; h < keno::payRow(5).winsFrom; ++h) losing += hypergeometric(5, h);
  constexpr double kLosses = state::kLossesPerInterstitial;
  EXPECT_NEAR(keno::randomBonusChance(5),
              losing * (kLosses - 1) / kLosses / state::kRandomBonusOneIn, 1e-12);
}

}  // namespace
