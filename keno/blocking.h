#pragma once
#include "keno/banners.h"
#include "platform/world.h"
#include "state/game.h"

namespace keno {

// The two blocking objects: exactly one instance on screen refuses the wager's
// buttons (the overlay refuses more than the banner does).
inline bool overlayUp(const platform::World& w) {
  const auto& game = *static_cast<const state::Game*>(w.owner());
  return w.count(game.hooks.overlayKind) == 1;
}
inline bool randomBonusAnnounced(const platform::World& w) {
  return w.count<RandomBonusText>() == 1;
}

}  // namespace keno
