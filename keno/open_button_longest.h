#pragma once
#include "state/game.h"

namespace keno {

// The anchor in the middle of the card where the random-bonus and the
// automatic-rolling banners appear. It draws nothing itself.
class OpenButtonLongest final : public state::GameObject {
  KENO_KIND(OpenButtonLongest)
};

// Where the banners go: the anchor's position, or the middle of the card.
inline void bannerPlace(const platform::World& world, double& x, double& y) {
  const OpenButtonLongest* anchor = world.first<OpenButtonLongest>();
  x = anchor ? anchor->x : 545;
  y = anchor ? anchor->y : 320;
}

}  // namespace keno
