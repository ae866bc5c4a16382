#pragma once
#include "art/sprites.h"
#include "state/game.h"

namespace keno {

// The banner that announces a random bonus after a losing card. While it is on
// show the bet buttons are refused.
class RandomBonusText final : public state::GameObject {
  KENO_KIND(RandomBonusText)

 public:
  void onCreate() override {
    setSprite(art::kRandomBonusText);
    animationSpeed = 0.2;
    setLayer(-1);
  }
};

}  // namespace keno
