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
  SimulationResult result;
  std::uint64_t sumOfSquares = 0;  // of each card's total pay
  // By symmetry the marked spots can be 1..spots.
  // Losing cards pay 0 through the table, so only the rare bonus round
  // branches; a branch on every win would be mispredicted too often.
  for (std::uint64_t card = 0; card < cards; ++card) {
    const CardHits draw = drawHits(random, spots);
    const auto basePay = static_cast<std::uint64_t>(multiplier(row, draw.hits));
    std::uint64_t bonusPay = 0;
    if (wins(row, draw.hits) & draw.lastBallHit) {
      ++result.bonusRounds;
      for (int play = 0; play < kBonusPlays; ++play) {
        const int hits = drawHits(random, spots).hits;
        bonusPay += static_cast<std::uint64_t>(kBonusPayFactor * multiplier(row, hits));
      }
    }
    result.basePaid += basePay;
    result.bonusPaid += bonusPay;
    sumOfSquares += (basePay + bonusPay) * (basePay + bonusPay);
  }
  result.cards = cards;
  const double paid = static_cast<double>(result.basePaid + result.bonusPaid);
  result.returnPerCoin = cards > 0 ? paid / static_cast<double>(cards) : 0.0;
  result.standardError = standardErrorOfMean(cards, paid, static_cast<double>(sumOfSquares));
  return result;
}

}  // namespace keno
