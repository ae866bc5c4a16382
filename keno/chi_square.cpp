/*
 * Turns counts into chi-square statistics and upper-tail probabilities. numbersChiSquare makes a
 * complete test in one call, while addCatches adds one spot count at a time to a ChiSquare the
 * caller keeps, and finish must follow the last of them to set the p-value. Both routes end in
 * chiSquareUpperTail.
 */
#include "keno/chi_square.h"

#include <cmath>
#include <vector>

#include "keno/pay_table_return.h"

namespace keno {

namespace {

constexpr int kMostSteps = 1000;
constexpr double kPrecision = 1e-15;
constexpr double kTiny = 1e-300;
constexpr double kLeastExpected = 5;

// The regularised lower incomplete gamma P(a, x) by its series (x < a + 1).
double lowerGammaSeries(double a, double x) {
  // With x below a + 1 each factor x / (a + n) is under 1, so the terms shrink from the start.
  double term = 1.0 / a, sum = term;
  for (int n = 1; n < kMostSteps; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kPrecision) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The regularised upper incomplete gamma Q(a, x) by Lentz's continued fraction (x >= a + 1).
double upperGammaFraction(double a, double x) {
  // The huge first c makes an / c vanish in the first step; later kTiny keeps c and d from being
  // zero when divided by.
  double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int i = 1; i < kMostSteps; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < kPrecision) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double chiSquareUpperTail(double statistic, int degrees) {
  if (degrees <= 0) return 1;
  if (statistic <= 0) return 1;
  const double a = degrees / 2.0, x = statistic / 2.0;
  // A far tail comes straight from the fraction, as 1 minus a value near 1 would lose its digits.
  // 79 degrees with a statistic of 79 give a = x = 39.5 and take the series.
  return x < a + 1 ? 1 - lowerGammaSeries(a, x) : upperGammaFraction(a, x);
}

ChiSquare numbersChiSquare(const std::array<std::int64_t, 81>& counts, std::int64_t draws) {
  ChiSquare test;
  if (draws < kLeastDraws) return test;
  const double n = static_cast<double>(draws);
  const double expected = n * kBallsDrawn / kNumbersOnBoard;
  // A number's count over n draws of 20 from 80: variance n p (1 - p) with p = 1/4;
  // scaled by 80/79 the sum of squares is chi-square with 79 degrees.
  const double p = static_cast<double>(kBallsDrawn) / kNumbersOnBoard;
  const double scale = n * p * (1 - p) * kNumbersOnBoard / (kNumbersOnBoard - 1);
  double sum = 0;
  for (int k = 1; k <= kNumbersOnBoard; ++k) {
    const double off = static_cast<double>(counts[static_cast<std::size_t>(k)]) - expected;
    sum += off * off;
  }
  test.statistic = sum / scale;
  test.degrees = kNumbersOnBoard - 1;
  test.pValue = chiSquareUpperTail(test.statistic, test.degrees);
  return test;
}

void addCatches(int spots, const std::array<std::int64_t, 11>& caught, std::int64_t plays,
                ChiSquare& into) {
  if (plays <= 0) return;
  struct Pool {
    double observed = 0, expected = 0;
  };
  std::vector<Pool> pools;
  Pool open;
  // For 3 spots and 100 plays, 3 hits expect about 1.4 and wait for 2 hits to make a pool of 15.3;
  // 1 hit and 0 hits then fill one each: three pools, 2 degrees.
  for (int h = spots; h >= 0; --h) {
    open.observed += static_cast<double>(caught[static_cast<std::size_t>(h)]);
    open.expected += static_cast<double>(plays) * hitProbability(spots, h);
    if (open.expected >= kLeastExpected) {
      pools.push_back(open);
      open = {};
    }
  }
  // The low end can fall short too: 0 hits of 10 expect about 4.6 in 100 plays and join the pool
  // before.
  if (open.expected > 0 || open.observed > 0) {
    if (pools.empty()) return;  // too few plays for even one pool
    pools.back().observed += open.observed;
    pools.back().expected += open.expected;
  }
  if (pools.size() < 2) return;
  for (const Pool& pool : pools) {
    const double off = pool.observed - pool.expected;
    into.statistic += off * off / pool.expected;
  }
  into.degrees += static_cast<int>(pools.size()) - 1;
}

void finish(ChiSquare& test) { test.pValue = chiSquareUpperTail(test.statistic, test.degrees); }

}  // namespace keno
