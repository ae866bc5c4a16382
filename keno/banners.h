#pragma once
#include "art/sprites.h"
#include "state/game.h"

namespace keno {

// A banner of the card's flow: an animated picture over the read-outs, placed
// by whoever creates it.
class Banner : public state::GameObject {
 public:
  void onCreate() override {
    setSprite(picture_);
    animationSpeed = speed_;
    setLayer(-1);
  }

 protected:
  Banner(platform::SpriteId picture, double speed) : picture_(picture), speed_(speed) {}

 private:
  platform::SpriteId picture_;
  double speed_;  // picture frames per screen frame
};

// The banners, one row each: the picture and its speed. Every one is a kind of
// its own under the name scripts and tests count it by.
#define KENO_BANNER(Name, picture, speed)   \
  class Name final : public Banner {        \
    KENO_KIND(Name)                         \
                                            \
   public:                                  \
    Name() : Banner(art::picture, speed) {} \
  };

// Across the top of the screen while the bonus plays run.
KENO_BANNER(BonusText, kBonusText, 0.6)
// Announces a random bonus after a losing card. While it is on show the bet
// buttons are refused.
KENO_BANNER(RandomBonusText, kRandomBonusText, 0.2)
// On show while automatic rolling plays card after card.
KENO_BANNER(AutoRollText, kAutoRollText, 0.05)
#undef KENO_BANNER

}  // namespace keno
