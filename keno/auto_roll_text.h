#pragma once
#include "art/sprites.h"
#include "state/game.h"

namespace keno {

// The banner on show while automatic rolling plays card after card.
class AutoRollText final : public state::GameObject {
  KENO_KIND(AutoRollText)

 public:
  void onCreate() override {
    setSprite(art::kAutoRollText);
    animationSpeed = 0.05;
    setLayer(-1);
  }
};

}  // namespace keno
