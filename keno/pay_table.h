#pragma once
#include <array>

// The game's one pay table: coins paid per coin bet, by marked spots and hits.
// The settlement, the pay column and the tools all read it from here.
namespace keno {

struct PayRow {
  int spots;
  int winsFrom;                    // fewest hits that pay
  int topAwardFrom;                // fewest hits that make a top award; 0 when the row has none
  std::array<int, 11> multiplier;  // by hits, 0 where nothing is paid
};

inline constexpr int kMinSpots = 3;
inline constexpr int kMaxSpots = 10;

inline constexpr std::array<PayRow, 8> kPayTable{{
    {3, 2, 0, {0, 0, 3, 18, 0, 0, 0, 0, 0, 0, 0}},
    {4, 2, 0, {0, 0, 1, 5, 39, 0, 0, 0, 0, 0, 0}},
    {5, 3, 0, {0, 0, 0, 3, 23, 225, 0, 0, 0, 0, 0}},
    {6, 3, 6, {0, 0, 0, 2, 5, 37, 390, 0, 0, 0, 0}},
    {7, 3, 7, {0, 0, 0, 1, 3, 7, 97, 500, 0, 0, 0}},
    {8, 4, 8, {0, 0, 0, 0, 3, 10, 60, 200, 1000, 0, 0}},
    {9, 4, 9, {0, 0, 0, 0, 2, 5, 10, 100, 200, 1000, 0}},
    {10, 4, 9, {0, 0, 0, 0, 1, 3, 5, 30, 160, 1000, 2000}},
}};

// The row for a card of `spots` marked spots (3..10).
constexpr const PayRow& payRow(int spots) {
  return kPayTable[static_cast<std::size_t>(spots - kMinSpots)];
}

constexpr bool wins(const PayRow& row, int hits) { return hits >= row.winsFrom; }
constexpr bool topAward(const PayRow& row, int hits) {
  return row.topAwardFrom > 0 && hits >= row.topAwardFrom;
}
constexpr int multiplier(const PayRow& row, int hits) {
  return hits >= 0 && hits <= 10 ? row.multiplier[static_cast<std::size_t>(hits)] : 0;
}

}  // namespace keno
