/*
 * Writes odds and large numbers as text, rounding to the nearest whole number before grouping.
 */
#include "keno/odds_text.h"

#include <cmath>
#include <cstdio>

namespace keno {

std::string groupedWhole(double value) {
  const long long whole = std::llround(value);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  // Going from the right keeps the remaining positions valid: 8911711 gets a comma at 4, then at
  // 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return whole < 0 ? "-" + digits : digits;
}

std::string oddsText(double oneIn) {
  if (oneIn >= 1000.0) return "1 in " + groupedWhole(oneIn);
  char text[32];
  std::snprintf(text, sizeof text, "1 in %.2f", oneIn);
  return text;
}

}  // namespace keno
