#include "keno/pay_table_return.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "keno/convolution.h"
#include "keno/pay_table.h"

namespace keno {
namespace {

// Pascal's triangle up to C(80, 20): every entry fits in 64 bits, so the
// counts are exact and only the final divisions round.
using BinomialRow = std::array<std::uint64_t, kBallsDrawn + 1>;
using BinomialTable = std::array<BinomialRow, kNumbersOnBoard + 1>;

constexpr BinomialTable makeBinomials() {
  BinomialTable c{};
  for (int n = 0; n <= kNumbersOnBoard; ++n) {
    c[n][0] = 1;
    for (int r = 1; r <= kBallsDrawn && r <= n; ++r) c[n][r] = c[n - 1][r - 1] + c[n - 1][r];
  }
  return c;
}

constexpr BinomialTable kBinomial = makeBinomials();

long double choose(int n, int r) {
  if (n < 0 || r < 0 || r > n || r > kBallsDrawn) return 0.0L;
  return static_cast<long double>(kBinomial[n][r]);
}

long double exactHitProbability(int spots, int hits) {
  if (spots < 0 || spots > kBallsDrawn || hits < 0 || hits > spots) return 0.0L;
  return choose(spots, hits) * choose(kNumbersOnBoard - spots, kBallsDrawn - hits) /
         choose(kNumbersOnBoard, kBallsDrawn);
}

long double exactBaseReturn(int spots) {
  const PayRow& row = payRow(spots);
  long double sum = 0.0L;
  for (int hits = row.winsFrom; hits <= spots; ++hits)
    sum += exactHitProbability(spots, hits) * multiplier(row, hits);
  return sum;
}

long double exactTriggerProbability(int spots) {
  const PayRow& row = payRow(spots);
  long double sum = 0.0L;
  // Given h hits among the 20 balls, each ball is equally likely to be last.
  for (int hits = row.winsFrom; hits <= spots; ++hits)
    sum += exactHitProbability(spots, hits) * hits / kBallsDrawn;
  return sum;
}

// E[B^2] and E[B * trigger] of the base pay B per coin bet.
long double exactBaseSquare(int spots) {
  const PayRow& row = payRow(spots);
  long double sum = 0.0L;
  for (int hits = row.winsFrom; hits <= spots; ++hits) {
    const long double pay = multiplier(row, hits);
    sum += exactHitProbability(spots, hits) * pay * pay;
  }
  return sum;
}

long double exactBaseTimesTrigger(int spots) {
  const PayRow& row = payRow(spots);
  long double sum = 0.0L;
  for (int hits = row.winsFrom; hits <= spots; ++hits)
    sum += exactHitProbability(spots, hits) * multiplier(row, hits) * hits / kBallsDrawn;
  return sum;
}

}  // namespace

double hitProbability(int spots, int hits) {
  return static_cast<double>(exactHitProbability(spots, hits));
}

double baseReturn(int spots) { return static_cast<double>(exactBaseReturn(spots)); }

double bonusTriggerProbability(int spots) {
  return static_cast<double>(exactTriggerProbability(spots));
}

double returnWithBonus(int spots) {
  // Bonus plays are fresh draws that cannot retrigger, so each returns the
  // base figure times the bonus factor.
  const long double base = exactBaseReturn(spots);
  return static_cast<double>(base +
                             exactTriggerProbability(spots) * kBonusPlays * kBonusPayFactor * base);
}

// A card pays X = B + T * S: its base pay B, and when it opens the bonus (T = 1)
// the sum S of twelve doubled plays, which are independent of the card.
double returnVarianceWithBonus(int spots) {
  const long double mean = exactBaseReturn(spots);
  const long double square = exactBaseSquare(spots);
  const long double trigger = exactTriggerProbability(spots);
  const long double playMean = kBonusPayFactor * mean;
  const long double playVariance = kBonusPayFactor * kBonusPayFactor * (square - mean * mean);
  const long double bonusMean = kBonusPlays * playMean;
  const long double bonusSquare = kBonusPlays * playVariance + bonusMean * bonusMean;
  const long double cardMean = mean + trigger * bonusMean;
  const long double cardSquare =
      square + 2 * exactBaseTimesTrigger(spots) * bonusMean + trigger * bonusSquare;
  return static_cast<double>(cardSquare - cardMean * cardMean);
}

std::vector<double> payChances(int spots, std::size_t cap) {
  const PayRow& row = payRow(spots);
  const int top = *std::max_element(row.multiplier.begin(), row.multiplier.end());
  std::vector<double> play(static_cast<std::size_t>(kBonusPayFactor * top) + 1, 0.0);
  for (int hits = 0; hits <= spots; ++hits)
    play[static_cast<std::size_t>(kBonusPayFactor * multiplier(row, hits))] +=
        hitProbability(spots, hits);
  std::vector<double> round{1.0};
  // The play first: its few pays are the rows, each one pass over the round.
  for (int i = 0; i < kBonusPlays; ++i) round = convolve(play, std::move(round), cap);
  const std::size_t most = static_cast<std::size_t>(top) * (1 + kBonusPlays * kBonusPayFactor);
  std::vector<double> card(std::min(cap, most) + 1, 0.0);
  for (int hits = 0; hits <= spots; ++hits) {
    const double chance = hitProbability(spots, hits);
    const std::size_t pay = static_cast<std::size_t>(multiplier(row, hits));
    // Given the hits, each of the 20 balls is equally likely to be the last.
    const double opens = wins(row, hits) ? static_cast<double>(hits) / kBallsDrawn : 0.0;
    if (pay >= card.size()) continue;
    card[pay] += chance * (1 - opens);
    for (std::size_t s = 0; s < round.size() && pay + s < card.size(); ++s)
      card[pay + s] += chance * opens * round[s];
  }
  return card;
}

double randomBonusChance(int spots) {
  long double losing = 0.0L;
  for (int hits = 0; hits < payRow(spots).winsFrom; ++hits)
    losing += exactHitProbability(spots, hits);
  return static_cast<double>(losing * (kLossesPerInterstitial - 1) / kLossesPerInterstitial /
                             kRandomBonusOneIn);
}

double randomBonusReturn(int spots) {
  return randomBonusChance(spots) * kBonusPlays * kBonusPayFactor * baseReturn(spots);
}

double oddsOneIn(int spots, int hits) {
  return static_cast<double>(1.0L / exactHitProbability(spots, hits));
}

}  // namespace keno
