#pragma once
#include <array>
#include <cstdint>

// The chi-square tests behind "is it fair?": of the draws' counts per number,
// and of a card's catches against the exact hypergeometric odds.
namespace keno {

struct ChiSquare {
  double statistic = 0;
  int degrees = 0;    // 0 when there is too little to test
  double pValue = 1;  // the chance of a statistic at least this large from a fair draw
};

// P(X >= statistic) for X chi-square distributed with `degrees` degrees of freedom.
double chiSquareUpperTail(double statistic, int degrees);

// The numbers are tested from 20 draws on, when each expects 5 appearances:
// below that the statistic hardly varies (after one draw it is always 79).
inline constexpr std::int64_t kLeastDraws = 20;

// How often each number 1..80 came out (`counts[k]`) in `draws` draws of 20.
// Each draw takes 20 different numbers, so the counts are less spread than
// independent ones would be; the statistic is scaled to the draw's own
// variance, which makes it chi-square with 79 degrees of freedom.
ChiSquare numbersChiSquare(const std::array<std::int64_t, 81>& counts, std::int64_t draws);

// Cards of `spots` marks: `caught[h]` of `plays` plays caught h hits. Hit counts
// are pooled from the top until each pool expects at least 5, the rarest
// pool absorbing what is left; `into` accumulates statistic and degrees over
// spot counts (its p-value is not set).
void addCatches(int spots, const std::array<std::int64_t, 11>& caught, std::int64_t plays,
                ChiSquare& into);
// Sets the p-value of an accumulated statistic.
void finish(ChiSquare& test);

}  // namespace keno
