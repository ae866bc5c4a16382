#pragma once
#include "state/game.h"

namespace screens {

// What a window of another shape than the stage's shows round it, on every
// screen. Beside the stage (a wide phone): the balls of the card on show in
// the order drawn at the left, the level, what it unlocks next and the last
// cards' results at the right. Above and below it (4:3, 5:4, a phone held
// upright): the game's own backdrop. Where the canvas has no bands (headless,
// a 3:2 window) it draws nothing.
class SideBands final : public state::GameObject {
  KENO_KIND(SideBands)

 public:
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
