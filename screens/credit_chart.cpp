/*
 * Draws the player's credit over the recorded cards as a stepped gold line in a framed box, with
 * top-ups marked in green. It finds the lowest and highest credit, scales the points to fill the
 * box, then paints from back to front: frame, ground, grid, line, markers and labels.
 */
#include "screens/credit_chart.h"

#include <algorithm>

#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;

namespace {
constexpr double kLeft = 300, kRight = 920, kTop = 90, kBottom = 520;
constexpr double kLineWidth = 2.5;
constexpr platform::Color kFrame{212, 160, 23};
constexpr platform::Color kGrid{40, 64, 130};
}  // namespace

void CreditChart::compose(Canvas& canvas) const {
  const std::vector<keno::CreditPoint>& points = stats().credit;
  // One point alone would make px divide by zero, as it divides by the number of points less one.
  if (points.size() < 2) {
    statsText(canvas, "PLAY A FEW CARDS AND YOUR CREDIT IS DRAWN HERE.", kStatsSand, kPanelLeft,
              84);
    return;
  }
  double low = points.front().credit, high = low;
  for (const keno::CreditPoint& p : points) {
    low = std::min(low, p.credit);
    high = std::max(high, p.credit);
  }
  // Keeps the range at 1 or more, so that py never divides by zero; an unchanging credit then runs
  // along the bottom edge.
  if (high - low < 1) high = low + 1;
  const auto px = [&](std::size_t i) {
    return kLeft +
           (kRight - kLeft) * static_cast<double>(i) / static_cast<double>(points.size() - 1);
  };
  // Screen heights grow downwards, so the credit is taken off the bottom. With a range of 1000 to
  // 5000, a credit of 2000 lies a quarter of the way up, at 412.5.
  const auto py = [&](double credit) {
    return kBottom - (credit - low) / (high - low) * (kBottom - kTop);
  };
  canvas.rect(kLeft - 2, kTop - 2, kRight + 2, kBottom + 2, kFrame);
  canvas.rect(kLeft, kTop, kRight, kBottom, {8, 16, 48});
  for (int g = 1; g < 4; ++g)
    canvas.rect(kLeft, kTop + g * (kBottom - kTop) / 4, kRight, kTop + g * (kBottom - kTop) / 4 + 1,
                kGrid);
  // Each step of the line as one bar from the one point's height to the next's.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Level steps still give a bar 2.5 thick, because half the line width is added above and
    // below.
    const double a = py(points[i].credit), b = py(points[i + 1].credit);
    canvas.rect(px(i), std::min(a, b) - kLineWidth / 2, px(i + 1) + kLineWidth / 2,
                std::max(a, b) + kLineWidth / 2, kStatsGold);
  }
  // A second pass, so that later bars of the line cannot cover a marker.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].toppedUp) continue;
    const double x = px(i), y = py(points[i].credit);
    canvas.rect(x - 0.5, kTop, x + 0.5, kBottom, {70, 140, 70});
    canvas.ellipse(x - 6, y - 6, x + 6, y + 6, kStatsGreen);
  }
  statsText(canvas, dollarText(high), kStatsSand, kLeft - 8, kTop - 8, Align::Right,
            art::kStatsNoteFace);
  statsText(canvas, dollarText(low), kStatsSand, kLeft - 8, kBottom - 10, Align::Right,
            art::kStatsNoteFace);
  statsText(canvas, std::to_string(points.size()) + " CARDS AGO", kStatsSand, kLeft, kBottom + 8,
            Align::Left, art::kStatsNoteFace);
  statsText(canvas, "LATEST", kStatsSand, kRight, kBottom + 8, Align::Right, art::kStatsNoteFace);
  canvas.ellipse(kLeft + 4, 566, kLeft + 16, 578, kStatsGreen);
  statsText(canvas, "A TOP-UP: PLAY MONEY BELOW $1000 GETS $5000 MORE AT THE NEXT START",
            kStatsSand, kLeft + 26, 562, Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
