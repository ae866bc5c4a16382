#include "screens/level_gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "art/fonts.h"

namespace screens {

namespace {
constexpr platform::Color kBack{211, 211, 211};
constexpr platform::Color kEmpty{128, 128, 0};
constexpr platform::Color kFull{255, 165, 0};
constexpr platform::Color kBorder{40, 30, 10};
constexpr platform::FontId kPercentFace = art::kReadOutFace;
// Text is placed by its top; the read-out face's figures stand from 1 to 13 px
// below it, so their middle is this far down.
constexpr double kFiguresMiddle = 7;
}  // namespace

void drawLevelGauge(platform::Canvas& canvas, double x1, double y1, double x2, double y2,
                    double levelhealth) {
  // Whatever the number holds, the gauge shows 0 to 100 percent: the text
  // always fits its buffer.
  const double shown = std::isfinite(levelhealth) ? std::clamp(levelhealth, 0.0, 100.0) : 0.0;
  canvas.gauge(x1, y1, x2, y2, shown, kBack, kEmpty, kFull, kBorder);
  char percent[8];
  const int len = std::snprintf(percent, sizeof percent, "%.0f%%", std::floor(shown));
  const std::size_t length =
      len > 0 ? std::min(static_cast<std::size_t>(len), sizeof percent - 1) : 0;
  canvas.text(std::string_view(percent, length), kPercentFace, platform::colors::kBlack,
              (x1 + x2) / 2, (y1 + y2) / 2 - kFiguresMiddle, platform::Align::Center);
}

}  // namespace screens
