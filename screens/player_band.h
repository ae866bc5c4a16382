#pragma once
#include "platform/canvas.h"
#include "state/card_history.h"
#include "state/game_state.h"

namespace screens {

// The player's standing, in the band right of the stage: the level with its
// gauge, what the next rung of the ladder brings and at which level, and
// the results of the last cards (hits of marks and the pay).
class PlayerBand {
 public:
  PlayerBand(const state::GameState& gs, const state::CardHistory& history)
      : gs_(gs), history_(history) {}
  // Into the band from `left`, `width` wide, over the stage's height.
  void draw(platform::Canvas& canvas, double left, double width) const;

 private:
  void drawLevel(platform::Canvas& canvas, double left, double width) const;
  void drawLastCards(platform::Canvas& canvas, double left, double width) const;

  const state::GameState& gs_;
  const state::CardHistory& history_;
};

}  // namespace screens
