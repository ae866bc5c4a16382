#pragma once
#include "state/game.h"

namespace screens {

// Calls out the newest ball while a card draws: the ball with its number,
// large, beside the card (small in the band during a bonus play), the count
// drawn so far in the band between the card's blocks, and a glow round its
// spot. It only reads the draw list.
class BallCallOut final : public state::GameObject {
  KENO_KIND(BallCallOut)

 public:
  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;

  // The balls drawn so far on this card; 0 when none is being drawn.
  int ballsDrawn() const;
};

}  // namespace screens
