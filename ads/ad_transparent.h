#pragma once
#include "state/game.h"

namespace ads {

// The session overlay shown before an interstitial advertisement. While it is
// up the bet buttons, the speed button, the credit switch, the sound switch and
// the ways off the game screen are refused.
class AdTransparent final : public state::GameObject {
  KENO_KIND(AdTransparent)
};

}  // namespace ads
