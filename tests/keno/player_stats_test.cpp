#include "keno/player_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "keno/pay_table.h"
#include "state/game_rules.h"

namespace {

using keno::PlayerStats;
using state::PlayRecord;

// The chance of h hits among `spots` marks, from factorials: independent of the
// game's own table of binomials.
double hypergeometric(int spots, int hits) {
  auto logChoose = [](int n, int r) {
    return std::lgamma(n + 1.0) - std::lgamma(r + 1.0) - std::lgamma(n - r + 1.0);
  };
  if (hits > spots || hits > 20 || 20 - hits > 80 - spots) return 0;
  return std::exp(logChoose(spots, hits) + logChoose(80 - spots, 20 - hits) - logChoose(80, 20));
}

// The whole distribution of one card's pay per coin bet, bonus round included,
// built by convolution: mean and variance straight from it.
struct Moments {
  double mean = 0, variance = 0;
};

Moments cardMoments(int spots) {
  const keno::PayRow& row = keno::payRow(spots);
  std::map<long long, double> play;  // a doubled bonus play
  for (int h = 0; h <= spots; ++h)
    play[static_cast<long long>(state::kBonusPayFactor) * keno::multiplier(row, h)] +=
        hypergeometric(spots, h);
  std::map<long long, double> bonus{{0, 1.0}};
  for (int i = 0; i < state::kBonusPlays; ++i) {
    std::map<long long, double> next;
    for (auto [a, pa] : bonus)
      for (auto [b, pb] : play) next[a + b] += pa * pb;
    bonus = std::move(next);
  }
  std::map<long long, double> card;
  for (int h = 0; h <= spots; ++h) {
    const double p = hypergeometric(spots, h);
    const long long pay = keno::multiplier(row, h);
    const double opens = pay > 0 ? h / 20.0 : 0;
    card[pay] += p * (1 - opens);
    for (auto [b, pb] : bonus) card[pay + b] += p * opens * pb;
  }
  Moments m;
  for (auto [x, p] : card) m.mean += p * static_cast<double>(x);
  for (auto [x, p] : card)
    m.variance += p * (static_cast<double>(x) - m.mean) * (static_cast<double>(x) - m.mean);
  return m;
}

PlayRecord card(std::initializer_list<int> marks, std::initializer_list<int> drawn, int bet,
                int denom, long long paid, double credit = 0, bool toppedUp = false) {
  PlayRecord r;
  r.bet = bet;
  r.denom = denom;
  r.paid = paid;
  r.credit = credit;
  r.toppedUp = toppedUp;
  for (int m : marks)
    r.marks[static_cast<std::size_t>(r.markCount++)] = static_cast<std::uint8_t>(m);
  std::size_t i = 0;
  for (int d : drawn) r.drawn[i++] = static_cast<std::uint8_t>(d);
  return r;
}

PlayRecord bonusPlay(const PlayRecord& of, long long paid) {
  PlayRecord r = of;
  r.kind = PlayRecord::Kind::BonusPlay;
  r.paid = paid;
  r.credit = 0;
  return r;
}

// 20 drawn numbers from `first` on, wrapping past 80.
std::vector<int> run(int first) {
  std::vector<int> out;
  for (int i = 0; i < 20; ++i) out.push_back((first - 1 + i) % 80 + 1);
  return out;
}

PlayRecord withDraw(PlayRecord r, const std::vector<int>& drawn) {
  std::copy(drawn.begin(), drawn.end(), r.drawn.begin());
  return r;
}

TEST(PlayerStats, TheExactReturnComesFromTheCardsActuallyPlayed) {
  // Three cards: 3 spots at 2 x 25c (won 3 coins each, one opening a bonus that
  // paid 12 coins), and 10 spots at 1 x $1 that lost, then a random bonus.
  const PlayRecord threeSpots = card({1, 2, 3}, {}, 2, 25, 6);
  const PlayRecord tenSpots = card({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, 1, 100, 0);
  const std::deque<PlayRecord> history{threeSpots, bonusPlay(threeSpots, 12), threeSpots, tenSpots,
                                       bonusPlay(tenSpots, 4)};
  const PlayerStats st = keno::summarise(history);

  const Moments m3 = cardMoments(3), m10 = cardMoments(10);
  const double wagered = 0.5 + 0.5 + 1.0;
  EXPECT_DOUBLE_EQ(st.wagered, wagered);
  EXPECT_DOUBLE_EQ(st.won, 1.5 + 3.0 + 1.5 + 4.0);
  EXPECT_DOUBLE_EQ(st.randomBonusWon, 4.0);
  EXPECT_NEAR(st.expectedWon, 2 * 0.5 * m3.mean + 1.0 * m10.mean, 1e-9);
  EXPECT_NEAR(st.yourReturn(), 6.0 / wagered, 1e-12);  // the random bonus left out
  // The band's counting gets each card's spots and wager, and the pay without the random bonus.
  ASSERT_EQ(st.played.size(), 3u);
  EXPECT_EQ(st.played[0].spots, 3);
  EXPECT_EQ(st.played[0].wagerCents, 50);
  EXPECT_EQ(st.played[2].spots, 10);
  EXPECT_EQ(st.played[2].wagerCents, 100);
  EXPECT_EQ(st.paidCents, 600);

  EXPECT_EQ(st.cards, 3);
  EXPECT_EQ(st.cardsWon, 2);
  EXPECT_EQ(st.cardsLost, 1);
  EXPECT_EQ(st.bonusesWon, 2);
  EXPECT_EQ(st.bonusesLost, 0);
  EXPECT_DOUBLE_EQ(st.bestCard, 4.5);
}

TEST(PlayerStats, TheExactReturnsAreThePayTablesOwn) {
  // The same figures keno-paytable prints, with the bonus round.
  const double expected[] = {92.11, 92.16, 92.08, 92.10, 92.09, 92.08, 92.14, 92.00};
  for (int spots = 3; spots <= 10; ++spots)
    EXPECT_NEAR(100 * cardMoments(spots).mean, expected[spots - 3], 0.005) << spots;
}

TEST(PlayerStats, TheChartShowsTheLastCardsWithTheirBonusAndTopUps) {
  std::deque<PlayRecord> history;
  for (int i = 1; i <= keno::kChartCards + 3; ++i)
    history.push_back(card({1, 2, 3}, {}, 1, 100, 0, i, i % 7 == 0));
  history.push_back(bonusPlay(history.back(), 5));
  history.push_back(bonusPlay(history.back(), 0));
  const PlayerStats st = keno::summarise(history);
  ASSERT_EQ(st.credit.size(), static_cast<std::size_t>(keno::kChartCards));
  EXPECT_DOUBLE_EQ(st.credit.front().credit, 4);  // the three oldest are off the chart
  EXPECT_EQ(st.credit.front().toppedUp, false);
  EXPECT_EQ(st.credit[3].toppedUp, true);  // card 7
  EXPECT_DOUBLE_EQ(st.credit.back().credit, keno::kChartCards + 3 + 5.0);
}

TEST(PlayerStats, HotAndColdCountTheLastDrawsAgainstTheirExpectation) {
  // 1001 draws: the oldest from 61, then 1000 alternating runs from 1 and 21.
  std::deque<PlayRecord> history{withDraw(card({1, 2, 3}, {}, 1, 1, 0), run(61))};
  for (int i = 0; i < 1000; ++i)
    history.push_back(withDraw(card({1, 2, 3}, {}, 1, 1, 0), run(i % 2 ? 21 : 1)));
  // The newest 100 draws, 41 to 60 only.
  for (int i = 0; i < 100; ++i)
    history[history.size() - 1 - static_cast<std::size_t>(i)] = withDraw(history.back(), run(41));
  const PlayerStats st = keno::summarise(history);
  EXPECT_EQ(st.shortDraws, 100);
  EXPECT_EQ(st.longDraws, 1000);
  EXPECT_EQ(st.shortCounts[41], 100);
  EXPECT_EQ(st.shortCounts[1], 0);
  EXPECT_EQ(st.longCounts[1], 450);
  EXPECT_EQ(st.longCounts[21], 450);
  EXPECT_EQ(st.longCounts[41], 100);
  EXPECT_EQ(st.longCounts[61], 0);  // the 1001st draw back is not counted
  EXPECT_EQ(st.hottest[0].number, 1);
  EXPECT_EQ(st.hottest[0].count, 450);
  EXPECT_EQ(st.coldest[0].number, 61);
  EXPECT_EQ(st.coldest[0].count, 0);
  EXPECT_EQ(st.draws, 1001);
}

TEST(ChiSquare, UpperTailMatchesPrintedTables) {
  struct Point {
    double statistic;
    int degrees;
    double p;
  };
  for (const Point& c : {Point{3.841, 1, 0.05}, Point{18.307, 10, 0.05}, Point{100.749, 79, 0.05},
                         Point{79.0, 79, 0.4788}, Point{123.0, 79, 0.00126}, Point{0.0, 5, 1.0}}) {
    EXPECT_NEAR(keno::chiSquareUpperTail(c.statistic, c.degrees), c.p, 2e-4 + 0.01 * c.p)
        << c.statistic << " on " << c.degrees;
  }
  EXPECT_NEAR(keno::chiSquareUpperTail(7.0, 2), std::exp(-3.5), 1e-12);
}

TEST(ChiSquare, NumbersTestOnASmallFixture) {
  std::array<std::int64_t, 81> even{}, lopsided{};
  for (int k = 1; k <= 80; ++k)
    even[static_cast<std::size_t>(k)] = 5;  // 20 draws covering the board five times
  for (int k = 1; k <= 20; ++k) lopsided[static_cast<std::size_t>(k)] = 20;  // 20 draws of 1..20
  EXPECT_DOUBLE_EQ(keno::numbersChiSquare(even, 20).statistic, 0);
  EXPECT_DOUBLE_EQ(keno::numbersChiSquare(even, 20).pValue, 1);
  // Squares 20 x 15^2 + 60 x 5^2 over 20 x 1/4 x 3/4 x 80/79.
  const keno::ChiSquare lop = keno::numbersChiSquare(lopsided, 20);
  EXPECT_NEAR(lop.statistic, 6000.0 / (3.75 * 80.0 / 79.0), 1e-9);
  EXPECT_EQ(lop.degrees, 79);
  EXPECT_LT(lop.pValue, 1e-15);
  // Below 20 draws each number expects fewer than 5: no test.
  for (int k = 1; k <= 20; ++k) lopsided[static_cast<std::size_t>(k)] = 19;
  EXPECT_EQ(keno::numbersChiSquare(lopsided, 19).degrees, 0);
}

// Fair draws give p-values spread evenly: a test that forgot that a draw's 20
// numbers differ would sit near 1 every time.
TEST(ChiSquare, FairDrawsPassAsOftenAsChanceSays) {
  std::mt19937_64 engine(11);
  std::array<int, 80> board;
  std::iota(board.begin(), board.end(), 1);
  double statistics = 0;
  int belowFivePercent = 0;
  constexpr int kHistories = 400;
  for (int t = 0; t < kHistories; ++t) {
    std::array<std::int64_t, 81> counts{};
    for (int d = 0; d < 200; ++d) {
      std::shuffle(board.begin(), board.end(), engine);
      for (int i = 0; i < 20; ++i)
        counts[static_cast<std::size_t>(board[static_cast<std::size_t>(i)])] += 1;
    }
    const keno::ChiSquare test = keno::numbersChiSquare(counts, 200);
    statistics += test.statistic;
    belowFivePercent += test.pValue < 0.05 ? 1 : 0;
  }
  EXPECT_NEAR(statistics / kHistories, 79, 3);  // sd of the mean: 0.63
  EXPECT_NEAR(belowFivePercent, 20, 12);        // binomial(400, 0.05): sd 4.4
}

TEST(ChiSquare, CatchesArePooledUntilEachExpectsFive) {
  // 100 plays of 3 spots: 3 hits expects 1.39, 2 hits 13.9, so those pool; 1 and 0 stand alone.
  std::array<std::int64_t, 11> caught{};
  caught[0] = 40;
  caught[1] = 45;
  caught[2] = 13;
  caught[3] = 2;
  keno::ChiSquare test;
  keno::addCatches(3, caught, 100, test);
  keno::finish(test);
  EXPECT_EQ(test.degrees, 2);
  const double e0 = 100 * hypergeometric(3, 0), e1 = 100 * hypergeometric(3, 1);
  const double e23 = 100 * (hypergeometric(3, 2) + hypergeometric(3, 3));
  const double expected =
      (40 - e0) * (40 - e0) / e0 + (45 - e1) * (45 - e1) / e1 + (15 - e23) * (15 - e23) / e23;
  EXPECT_NEAR(test.statistic, expected, 1e-9);
  EXPECT_NEAR(test.pValue, std::exp(-expected / 2), 1e-9);  // two degrees
}

TEST(PlayerStats, CatchesAreCountedByMarkedSpotsOverEveryPlay) {
  const PlayRecord three = withDraw(card({1, 2, 3}, {}, 1, 1, 0), run(2));  // catches 2 and 3
  const std::deque<PlayRecord> history{three, bonusPlay(withDraw(three, run(30)), 0)};
  const PlayerStats st = keno::summarise(history);
  EXPECT_EQ(st.playsBySpots[3], 2);
  EXPECT_EQ(st.caught[3][2], 1);
  EXPECT_EQ(st.caught[3][0], 1);
  ASSERT_EQ(st.lastCards.size(), 1u);
  EXPECT_EQ(st.lastCards.front().hits, 2);
  EXPECT_TRUE(st.lastCards.front().bonus);
}

}  // namespace
