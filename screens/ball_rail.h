#pragma once
#include <array>

#include "platform/canvas.h"
#include "state/card_history.h"
#include "state/game_state.h"

namespace screens {

// The balls of the card on show in the order drawn, in one column or two as
// the band's width allows: while a card draws, those out so far with the
// newest ringed; after it, all twenty; away from the card, the last card's.
// A ball the player marked is gold.
class BallRail {
 public:
  BallRail(const state::GameState& gs, const state::CardHistory& history);
  // Into the band from `left`, `width` wide, over the stage's height.
  void draw(platform::Canvas& canvas, double left, double width) const;
  int count() const { return count_; }
  int ball(int i) const { return balls_[static_cast<std::size_t>(i)]; }

 private:
  void drawBall(platform::Canvas& canvas, int i, double x, double y, double across) const;

  std::array<int, 20> balls_{};
  std::array<bool, 20> marked_{};
  int count_ = 0;
  bool drawing_ = false;  // balls are still falling: the last is the newest
};

}  // namespace screens
