#pragma once
#include <cmath>
#include <limits>

namespace state {

// A real number as a whole number of type T: rounded, saturated at T's range,
// and 0 for NaN, so a value from a file or a script can never overflow.
template <class T>
T toWhole(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
  if (r <= lo) return std::numeric_limits<T>::min();
  if (r >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// Adds one to a saved tally (level, wins, losses, ...). A file may hold the
// largest int already; the tally then stays there instead of overflowing.
inline void countOne(int& tally) {
  if (tally < std::numeric_limits<int>::max()) ++tally;
}

}  // namespace state
