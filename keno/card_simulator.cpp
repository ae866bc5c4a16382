#include "keno/card_simulator.h"

#include <cmath>

#include "keno/pay_table.h"

namespace keno {
namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// By symmetry the marked spots can be 1..spots: hits are the balls at or below.
int countHits(const CardDraw& balls, int spots) {
  int hits = 0;
  for (const std::uint8_t ball : balls) hits += ball <= spots;
  return hits;
}

double standardErrorOfMean(std::uint64_t n, double sum, double sumOfSquares) {
  if (n < 2) return 0.0;
  const double count = static_cast<double>(n);
  const double mean = sum / count;
  const double variance = (sumOfSquares - count * mean * mean) / (count - 1.0);
  return variance > 0.0 ? std::sqrt(variance / count) : 0.0;
}

}  // namespace

CardRandom::CardRandom(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = splitMix64(seed);
}

SimulationResult simulateCards(int spots, std::uint64_t cards, std::uint64_t seed) {
  const PayRow& row = payRow(spots);
  CardRandom random(seed);
  CardDraw balls;
  SimulationResult result;
  std::uint64_t sumOfSquares = 0;  // of each card's total pay
  for (std::uint64_t card = 0; card < cards; ++card) {
    drawCard(random, balls);
    const int hits = countHits(balls, spots);
    if (!wins(row, hits)) continue;
    const std::uint64_t basePay = static_cast<std::uint64_t>(multiplier(row, hits));
    std::uint64_t bonusPay = 0;
    if (balls[kBallsDrawn - 1] <= spots) {
      ++result.bonusRounds;
      for (int play = 0; play < kBonusPlays; ++play) {
        drawCard(random, balls);
        bonusPay += static_cast<std::uint64_t>(kBonusPayFactor *
                                               multiplier(row, countHits(balls, spots)));
      }
    }
    result.basePaid += basePay;
    result.bonusPaid += bonusPay;
    sumOfSquares += (basePay + bonusPay) * (basePay + bonusPay);
  }
  result.cards = cards;
  const double paid = static_cast<double>(result.basePaid + result.bonusPaid);
  result.returnPerCoin = cards > 0 ? paid / static_cast<double>(cards) : 0.0;
  result.standardError =
      standardErrorOfMean(cards, paid, static_cast<double>(sumOfSquares));
  return result;
}

}  // namespace keno
