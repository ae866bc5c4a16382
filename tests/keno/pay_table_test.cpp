/*
 * Checks the pay table, the returns calculated from it, the drawing of balls and the card
 * simulator against one another. The multipliers are compared with a table written by hand, and
 * the calculated returns with fixed figures. The draw is tested for distinct numbers and for
 * fairness at every place, and the simulator's faster hit count is held to the drawn card. Last, a
 * long simulation has to land near the calculated return. The generators start from fixed seeds,
 * so a failure can be repeated.
 */
#include "keno/pay_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "keno/card_simulator.h"
#include "keno/pay_table_return.h"

namespace {

struct Multiplier {
  int hits;
  int pays;
};

// What is expected of one row: the hit counts that pay and those that count as top awards. The
// first paying entry also gives the expected winsFrom, so the order matters.
struct RowCase {
  int spots;
  std::vector<Multiplier> paying;  // every hit count that pays, lowest first
  std::vector<int> topAwardHits;
};

// The pay table written out by hand, apart from keno/pay_table.h: the suites'
// one independent statement of the multipliers, so that a slip in the game's
// table fails here. Every other test reads the table itself
// (tests/pay_table_cases.h).
const std::vector<RowCase> kRows = {
    {3, {{2, 3}, {3, 18}}, {}},
    {4, {{2, 1}, {3, 5}, {4, 39}}, {}},
    {5, {{3, 3}, {4, 23}, {5, 225}}, {}},
    {6, {{3, 2}, {4, 5}, {5, 37}, {6, 390}}, {6}},
    {7, {{3, 1}, {4, 3}, {5, 7}, {6, 97}, {7, 500}}, {7}},
    {8, {{4, 3}, {5, 10}, {6, 60}, {7, 200}, {8, 1000}}, {8}},
    {9, {{4, 2}, {5, 5}, {6, 10}, {7, 100}, {8, 200}, {9, 1000}}, {9}},
    {10, {{4, 1}, {5, 3}, {6, 5}, {7, 30}, {8, 160}, {9, 1000}, {10, 2000}}, {9, 10}},
};

TEST(PayTableRows, EveryHitCountPaysItsMultiplierAndNothingBelowTheFirstWin) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.spots);
    const keno::PayRow& row = keno::payRow(c.spots);
    EXPECT_EQ(row.spots, c.spots);
    EXPECT_EQ(row.winsFrom, c.paying.front().hits);
    for (int hits = 0; hits < row.winsFrom; ++hits) {
      EXPECT_FALSE(keno::wins(row, hits)) << hits;
      EXPECT_EQ(keno::multiplier(row, hits), 0) << hits;
    }
    for (const Multiplier& m : c.paying) {
      EXPECT_TRUE(keno::wins(row, m.hits)) << m.hits;
      EXPECT_EQ(keno::multiplier(row, m.hits), m.pays) << m.hits;
    }
    // Catching every marked spot must be the last paying entry, which guards the handwritten table
    // against a row cut short.
    EXPECT_EQ(c.paying.back().hits, c.spots);
  }
}

TEST(PayTableRows, TopAwardsOnlyWhereTheRowHasThem) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.spots);
    const keno::PayRow& row = keno::payRow(c.spots);
    const std::set<int> top(c.topAwardHits.begin(), c.topAwardHits.end());
    // Goes through every possible hit count, so a top award on the wrong count fails as well as a
    // missing one.
    for (int hits = 0; hits <= c.spots; ++hits)
      EXPECT_EQ(keno::topAward(row, hits), top.count(hits) == 1) << hits;
  }
}

// Returns are kept as whole hundredths of a percent, so that two decimals can be compared exactly
// and not within a tolerance.
struct ReturnCase {
  int spots;
  int basePercentHundredths;  // 6660 is 66.60%
  int withBonusPercentHundredths;
};

// A return of 0.6660 coins per coin bet becomes 6660. Rounding to the nearest keeps a value just
// under its figure from being cut down to the one below.
long percentHundredths(double coinsPerCoin) { return std::lround(coinsPerCoin * 10000.0); }

TEST(PayTableReturn, ReproducesThePublishedReturnsToTwoDecimals) {
  const std::array<ReturnCase, 8> cases{{{3, 6660, 9211},
                                         {4, 5483, 9216},
                                         {5, 6750, 9208},
                                         {6, 5672, 9210},
                                         {7, 4752, 9209},
                                         {8, 6060, 9208},
                                         {9, 5148, 9214},
                                         {10, 4353, 9200}}};
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.spots);
    EXPECT_EQ(percentHundredths(keno::baseReturn(c.spots)), c.basePercentHundredths);
    EXPECT_EQ(percentHundredths(keno::returnWithBonus(c.spots)), c.withBonusPercentHundredths);
  }
}

TEST(PayTableReturn, HitProbabilitiesOfEachCardSumToOne) {
  for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
    double sum = 0.0;
    for (int hits = 0; hits <= spots; ++hits) sum += keno::hitProbability(spots, hits);
    EXPECT_NEAR(sum, 1.0, 1e-12) << spots;
    // Hit counts that cannot happen must give exactly zero, on both sides of the range.
    EXPECT_EQ(keno::hitProbability(spots, -1), 0.0);
    EXPECT_EQ(keno::hitProbability(spots, spots + 1), 0.0);
  }
}

TEST(PayTableReturn, OddsOfHandCountedHits) {
  // Three of three: all three marks among the 20 balls, (20*19*18) / (80*79*78).
  EXPECT_NEAR(keno::oddsOneIn(3, 3), 80.0 * 79 * 78 / (20.0 * 19 * 18), 1e-9);
  // Ten of ten: C(80,20) / C(70,10), the famous 1 in 8.9 million.
  EXPECT_NEAR(keno::oddsOneIn(10, 10), 8911711.176470588, 1e-3);
  // Exactly two of three: 190 pairs from the 20 balls times 60 undrawn numbers is 11400 of the
  // 82160 possible triples, or 1 in 7.207.
  EXPECT_NEAR(keno::oddsOneIn(3, 2), 7.207017543859649, 1e-9);
}

TEST(PayTableDraw, TwentyDistinctNumbersFromTheBoard) {
  keno::CardRandom random(11);
  keno::CardDraw balls;
  for (int card = 0; card < 20000; ++card) {
    keno::drawCard(random, balls);
    // A set drops repeats, so its size shows whether all balls differ; being sorted, its two ends
    // are the lowest and highest ball.
    const std::set<int> distinct(balls.begin(), balls.end());
    ASSERT_EQ(distinct.size(), balls.size()) << card;
    ASSERT_GE(*distinct.begin(), 1) << card;
    ASSERT_LE(*distinct.rbegin(), keno::kNumbersOnBoard) << card;
  }
}

TEST(PayTableDraw, EveryNumberIsEquallyLikelyAtEveryPlaceOfTheDraw) {
  // The bonus round hangs on the last ball, so the order must be as fair as the
  // numbers; the draw makes its balls in batches, so every place is checked.
  constexpr int kCards = 80000;
  // One row of counters for each place in the draw, indexed by the ball's number. Index 0 stays
  // unused, so numbers need no shift.
  std::vector<std::array<int, keno::kNumbersOnBoard + 1>> counts(keno::kBallsDrawn);
  keno::CardRandom random(5);
  keno::CardDraw balls;
  for (int card = 0; card < kCards; ++card) {
    keno::drawCard(random, balls);
    for (std::size_t place = 0; place < balls.size(); ++place) ++counts[place][balls[place]];
  }
  // 1000 expected each, standard deviation about 31: 6 deviations either side.
  for (std::size_t place = 0; place < counts.size(); ++place) {
    // 20 places times 80 numbers make 1600 separate checks. With that many, a limit of two or
    // three deviations would fail now and then even for a fair draw.
    for (int number = 1; number <= keno::kNumbersOnBoard; ++number) {
      EXPECT_GT(counts[place][number], 810) << "ball " << place + 1 << ", number " << number;
      EXPECT_LT(counts[place][number], 1190) << "ball " << place + 1 << ", number " << number;
    }
  }
}

TEST(PayTableDraw, TheSimulatorsHitsAreThoseOfTheDrawnCard) {
  // The hot loop skips keeping the order; from the same numbers it must settle
  // the same card that drawCard shows.
  for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
    // Two generators with the same seed run side by side. Both ways of drawing must use up the
    // same random numbers for each card, or every later card would differ.
    keno::CardRandom forCard(spots);
    keno::CardRandom forHits(spots);
    keno::CardDraw balls;
    for (int card = 0; card < 2000; ++card) {
      keno::drawCard(forCard, balls);
      const keno::CardHits settled = keno::drawHits(forHits, spots);
      int hits = 0;
      // The marks are taken to be 1 up to spots, so a ball is a hit when it is no larger than
      // spots. With 3 spots the balls 1, 2 and 3 count.
      for (const int ball : balls) hits += ball <= spots;
      ASSERT_EQ(settled.hits, hits) << spots << " spots, card " << card;
      ASSERT_EQ(settled.lastBallHit, balls.back() <= spots) << spots << " spots, card " << card;
    }
  }
}

TEST(PayTableSimulation, SameSeedSameCardsOtherSeedOtherCards) {
  const keno::SimulationResult a = keno::simulateCards(6, 50000, 3);
  const keno::SimulationResult b = keno::simulateCards(6, 50000, 3);
  const keno::SimulationResult c = keno::simulateCards(6, 50000, 4);
  EXPECT_EQ(a.basePaid, b.basePaid);
  EXPECT_EQ(a.bonusPaid, b.bonusPaid);
  // Compares the total paid, which would come out equal if the seed were ignored.
  EXPECT_NE(a.basePaid + a.bonusPaid, c.basePaid + c.bonusPaid);
}

TEST(PayTableSimulation, MeasuredReturnAndBonusRoundsMatchTheExactFigures) {
  constexpr std::uint64_t kCards = 2'000'000;
  // The smallest and the largest card stand for the range, which keeps the two million cards per
  // run affordable.
  for (const int spots : {3, 10}) {
    SCOPED_TRACE(spots);
    const keno::SimulationResult result = keno::simulateCards(spots, kCards, 20240611);
    ASSERT_EQ(result.cards, kCards);
    // The standard error sets the tolerance below, so it has to be above zero for that check to
    // mean anything.
    ASSERT_GT(result.standardError, 0.0);
    EXPECT_NEAR(result.returnPerCoin, keno::returnWithBonus(spots), 4.0 * result.standardError);
    // Each card bets one coin, so the return is simply all coins paid, base and bonus, divided by
    // the number of cards.
    EXPECT_DOUBLE_EQ(result.returnPerCoin,
                     static_cast<double>(result.basePaid + result.bonusPaid) / kCards);

    // Each card opens a bonus round with chance p, so the number of rounds is binomial: its mean
    // is p times the cards and its variance is that mean times 1 - p. Four deviations are allowed
    // either way.
    const double p = keno::bonusTriggerProbability(spots);
    const double expectedRounds = p * kCards;
    EXPECT_NEAR(static_cast<double>(result.bonusRounds), expectedRounds,
                4.0 * std::sqrt(expectedRounds * (1.0 - p)));
  }
}

}  // namespace
