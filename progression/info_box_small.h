#pragma once
#include "art/screen_sprites.h"
#include "state/game.h"

namespace progression {

// The random-bonus panel's picture; ControllerUnlockables writes its lines over it.
class InfoBoxSmall final : public state::GameObject {
  KENO_KIND(InfoBoxSmall)

 public:
  static constexpr double kX = 555, kY = 10;
  // The panel's lines are centred this far right of its left edge.
  static constexpr double kTextCentre = 100;
  void onCreate() override {
    setSprite(art::kSmallPanel);
    setLayer(-5);
  }
};

}  // namespace progression
