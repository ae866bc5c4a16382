/*
 * Draws shadowed text and turns figures into the strings that the statistics screen shows.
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
  // snprintf cuts a longer result to 47 characters and the closing null.
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string percentText(double ratio) { return decimalText(100 * ratio, 2) + "%"; }

// Tested before rounding: 0.0004 would otherwise read 0.000, while 0.001 itself reads 0.001.
std::string pValueText(double p) { return p < 0.001 ? "BELOW 0.001" : decimalText(p, 3); }

}  // namespace screens
