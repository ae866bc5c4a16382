#pragma once

namespace state {

// What one spot of the card shows. The numbers are the ones scripts set and
// print (`set n[17] 1`), and the order is the order of the spot picture's
// frames, so neither may change.
enum class Spot : int {
  Plain = 0,   // not marked, not drawn
  Marked = 1,  // marked by the player, not (yet) drawn
  Hit = 2,     // marked and drawn
  Drawn = 3,   // drawn, not marked
};

// Marked by the player, whether the draw has reached it or not.
constexpr bool isMarked(Spot spot) { return spot == Spot::Marked || spot == Spot::Hit; }

// The spot once a ball falls on it: a mark becomes a hit, anything else a
// drawn number.
constexpr Spot drawnOn(Spot spot) { return spot == Spot::Marked ? Spot::Hit : Spot::Drawn; }

// The spot with the last draw taken off it: the player's mark alone.
constexpr Spot markOnly(Spot spot) { return isMarked(spot) ? Spot::Marked : Spot::Plain; }

}  // namespace state
