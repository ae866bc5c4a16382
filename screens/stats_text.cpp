/*
 * Draws the statistics screen's shadowed text and turns its figures into short strings.
 */
#include "screens/stats_text.h"

#include <cstdio>

#include "platform/number_format.h"

namespace screens {

void statsText(platform::Canvas& canvas, std::string_view text, platform::Color color, double x,
               double y, platform::Align align, platform::FontId face) {
  // The shadow goes first, so that the coloured text lies over it.
  canvas.text(text, face, platform::colors::kBlack, x + 2, y + 2, align);
  canvas.text(text, face, color, x, y, align);
}

std::string dollarText(double dollars) {
  return "$" + std::string(platform::screenNumber(dollars).view());
}

std::string decimalText(double value, int decimals) {
  char text[48];
  // A text too long for the buffer is cut, not written past its end.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string percentText(double ratio) { return decimalText(100 * ratio, 2) + "%"; }

// Three decimals would show 0.0004 as 0.000.
std::string pValueText(double p) { return p < 0.001 ? "BELOW 0.001" : decimalText(p, 3); }

std::string quarterText(std::int64_t count) {
  // Whole hundredths avoid rounding: 10 gives 250 and so "2.5", 1 gives 25 and so "0.25".
  const std::int64_t hundredths = count * 25;
  std::string text = std::to_string(hundredths / 100);
  const std::int64_t part = hundredths % 100;
  if (part == 0) return text;
  return text + (part % 10 == 0 ? "." + std::to_string(part / 10) : "." + std::to_string(part));
}

}  // namespace screens
