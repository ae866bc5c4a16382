#pragma once
#include "art/sprites.h"
#include "state/game.h"

namespace keno {

// The banner across the top of the screen while the bonus plays run.
class BonusText final : public state::GameObject {
  KENO_KIND(BonusText)

 public:
  void onCreate() override {
    setSprite(art::kBonusText);
    animationSpeed = 0.6;
    setLayer(-1);
  }
};

}  // namespace keno
