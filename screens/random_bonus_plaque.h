#pragma once
#include "state/game.h"

namespace screens {

// The gift of a random bonus, announced across the whole width of the screen
// above the band while the random-bonus banner is up, before the doors shut.
// It only reads what is on screen.
class RandomBonusPlaque final : public state::GameObject {
  KENO_KIND(RandomBonusPlaque)

 public:
  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
