#pragma once
#include "state/game.h"

namespace keno {

// The end-of-card marker: on the last drawn number and in the last-number box.
// Its look is the one chosen for this visit to the game screen. On the card it
// frames the spot and wears its look as a corner badge, so the number stays readable.
class Crown final : public state::GameObject {
  KENO_KIND(Crown)

 public:
  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace keno
