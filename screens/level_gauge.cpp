#include "screens/level_gauge.h"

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
  canvas.gauge(x1, y1, x2, y2, levelhealth, kBack, kEmpty, kFull, kBorder);
  char percent[24];
  const int len = std::snprintf(percent, sizeof percent, "%.0f%%", std::floor(levelhealth));
  canvas.text(std::string_view(percent, static_cast<std::size_t>(len > 0 ? len : 0)), kPercentFace,
              platform::colors::kBlack, (x1 + x2) / 2, (y1 + y2) / 2 - kFiguresMiddle,
              platform::Align::Center);
}

}  // namespace screens
