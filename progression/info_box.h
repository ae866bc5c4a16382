#pragma once
#include "art/screen_sprites.h"
#include "state/game.h"

namespace progression {

// The catalogue panel's picture; ControllerUnlockables writes its lines over it.
class InfoBox final : public state::GameObject {
  KENO_KIND(InfoBox)

 public:
  static constexpr double kX = 645, kY = 310;
  // The panel's lines are centred this far right of its left edge.
  static constexpr double kTextCentre = 100;
  void onCreate() override {
    setSprite(art::kCataloguePanel);
    setLayer(-5);
  }
};

}  // namespace progression
