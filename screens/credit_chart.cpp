/*
 * Charts the player's credit, from the oldest recorded point at the left to the latest at the
 * right. compose finds the lowest and highest credit, creditAxis turns them into a scale of round
 * steps, and px and py map each point to pixels for the grid, the line and the top-up marks. Later
 * shapes cover earlier ones, so the background comes first and the marks follow the line.
 */
#include "screens/credit_chart.h"

#include <algorithm>
#include <cmath>

#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;

namespace {
constexpr double kLeft = 300, kRight = 920, kTop = 90, kBottom = 520;
constexpr double kLineWidth = 2.5;
constexpr double kMostTicks = 5;
constexpr platform::Color kFrame{212, 160, 23};
constexpr platform::Color kGrid{40, 64, 130};

// The credit axis: from one round step to another, the step 1, 2, 2.5 or 5
// times a power of ten and the smallest that needs no more than five ticks.
// Consecutive steps differ by at most twice, so four ticks at least.
struct Axis {
  double bottom = 0, top = 1, step = 1;
};

// Tries steps from small to large and takes the first that fits, starting a decade low so that
// none is passed over. Credits of 1000 to 5200 start at step 10; a step of 1000 would need 1000 to
// 6000, five intervals, so 2000 is taken, with an axis from 0 to 6000.
Axis creditAxis(double low, double high) {
  // Equal credits would give a range of zero, which has no finite logarithm.
  if (high - low < 0.01) high = low + 0.01;
  const double decade = std::pow(10.0, std::floor(std::log10((high - low) / kMostTicks)) - 1);
  for (double scale = decade;; scale *= 10) {
    for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
      const double step = nice * scale;
      // The 1e-9 keeps a credit that lies on a step, give or take rounding, from being pushed out
      // to the next one.
      const double bottom = std::floor(low / step + 1e-9) * step;
      const double top = std::ceil(high / step - 1e-9) * step;
      if ((top - bottom) / step <= kMostTicks - 1 + 1e-9)
        return {bottom, std::max(top, bottom + step), step};
    }
  }
}

// A line through the points, drawn a pixel column at a time: each column a
// bar from the line's height at its one side to its height at the other.
void drawLine(Canvas& canvas, double x1, double y1, double x2, double y2) {
  const int columns = std::max(1, static_cast<int>(std::ceil(x2 - x1)));
  for (int c = 0; c < columns; ++c) {
    const double a = static_cast<double>(c) / columns, b = static_cast<double>(c + 1) / columns;
    const double ya = y1 + (y2 - y1) * a, yb = y1 + (y2 - y1) * b;
    // The extra half pixel makes neighbouring bars overlap, so that no gap shows between them.
    canvas.rect(x1 + (x2 - x1) * a, std::min(ya, yb) - kLineWidth / 2, x1 + (x2 - x1) * b + 0.5,
                std::max(ya, yb) + kLineWidth / 2, kStatsGold);
  }
}

}  // namespace

void CreditChart::compose(Canvas& canvas) const {
  const std::vector<keno::CreditPoint>& points = stats().credit;
  // px divides by the number of points less one, so a single point must not get past here.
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
  const Axis axis = creditAxis(low, high);
  const auto px = [&](std::size_t i) {
    return kLeft +
           (kRight - kLeft) * static_cast<double>(i) / static_cast<double>(points.size() - 1);
  };
  const auto py = [&](double credit) {
    // Screen y grows downwards: 3000 on an axis of 0 to 6000 lands at 520 - 215 = 305.
    return kBottom - (credit - axis.bottom) / (axis.top - axis.bottom) * (kBottom - kTop);
  };
  canvas.rect(kLeft - 2, kTop - 2, kRight + 2, kBottom + 2, kFrame);
  canvas.rect(kLeft, kTop, kRight, kBottom, {8, 16, 48});
  // Half a step of slack keeps the top tick when repeated adding overshoots it slightly.
  for (double tick = axis.bottom; tick <= axis.top + axis.step / 2; tick += axis.step) {
    const double y = py(tick);
    if (tick > axis.bottom && tick < axis.top - axis.step / 2)
      canvas.rect(kLeft, y, kRight, y + 1, kGrid);
    canvas.rect(kLeft - 8, y - 0.5, kLeft - 2, y + 0.5, kFrame);
    statsText(canvas, dollarText(tick), kStatsSand, kLeft - 12, y - 10, Align::Right,
              art::kStatsNoteFace);
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    drawLine(canvas, px(i), py(points[i].credit), px(i + 1), py(points[i + 1].credit));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].toppedUp) continue;
    const double x = px(i), y = py(points[i].credit);
    canvas.rect(x - 0.5, kTop, x + 0.5, kBottom, {70, 140, 70});
    canvas.ellipse(x - 6, y - 6, x + 6, y + 6, kStatsGreen);
  }
  statsText(canvas, std::to_string(points.size() - 1) + " CARDS BEFORE THE LATEST", kStatsSand,
            kLeft, kBottom + 8, Align::Left, art::kStatsNoteFace);
  statsText(canvas, "THE LATEST", kStatsSand, kRight, kBottom + 8, Align::Right,
            art::kStatsNoteFace);
  canvas.ellipse(kLeft + 4, 566, kLeft + 16, 578, kStatsGreen);
  statsText(canvas, "A TOP-UP: PLAY MONEY BELOW $1000 GETS $5000 MORE AT THE NEXT START",
            kStatsSand, kLeft + 26, 562, Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
