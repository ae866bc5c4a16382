#pragma once
#include "art/screen_sprites.h"
#include "state/game.h"

namespace progression {

// The animated-avatar panel's picture; ControllerUnlockables writes its lines over it.
class InfoBoxSmall3 final : public state::GameObject {
  KENO_KIND(InfoBoxSmall3)

 public:
  static constexpr double kX = 555, kY = 160;
  // The panel's lines are centred this far right of its left edge.
  static constexpr double kTextCentre = 100;
  void onCreate() override {
    setSprite(art::kSmallPanel);
    setLayer(-5);
  }
};

}  // namespace progression
