#pragma once

// Where the card's spots stand: eight rows of ten, numbers 1-40 above the
// wider gap and 41-80 below it. A spot's centre is also where an end-of-card
// marker lands on it.
namespace keno {

inline constexpr int kSpots = 80;
inline constexpr int kMaxMarks = 10;
inline constexpr int kBalls = 20;

struct Point {
  double x, y;
};

constexpr Point spotCentre(int number) {
  constexpr double rows[] = {130, 180, 230, 280, 360, 410, 460, 510};
  const int column = (number - 1) % 10;
  const int row = (number - 1) / 10;
  return {249.0 + 65.0 * column, rows[row]};
}

// The last-number legend beside the "LAST" / "NUMBER" caption.
inline constexpr Point kLastNumberLegend{60, 395};

}  // namespace keno
