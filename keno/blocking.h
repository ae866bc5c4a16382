#pragma once
#include "ads/ad_transparent.h"
#include "keno/random_bonus_text.h"
#include "platform/world.h"

namespace keno {

// The two blocking objects: exactly one instance on screen refuses the wager's
// buttons (the overlay refuses more than the banner does).
inline bool overlayUp(const platform::World& w) { return w.count<ads::AdTransparent>() == 1; }
inline bool randomBonusAnnounced(const platform::World& w) {
  return w.count<RandomBonusText>() == 1;
}

}  // namespace keno
