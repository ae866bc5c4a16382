#pragma once
#include <array>
#include <optional>

// The twenty levels at which something new becomes available.
namespace progression {

inline constexpr std::array<int, 20> kUnlockLadder{
    10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 125, 150, 175, 200, 250, 300, 400, 500, 750, 999};

constexpr bool isRung(int level) {
  for (int rung : kUnlockLadder)
    if (rung == level) return true;
  return false;
}

// The first rung above `level`, or none from level 999 on.
constexpr std::optional<int> nextRung(int level) {
  for (int rung : kUnlockLadder)
    if (rung > level) return rung;
  return std::nullopt;
}

}  // namespace progression
