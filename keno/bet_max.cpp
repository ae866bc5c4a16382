/*
 * Gives the button its picture; BetButton handles frames and presses.
 */
#include "keno/bet_max.h"

#include "art/sprites.h"

namespace keno {

void BetMax::onCreate() { setSprite(art::kBetMax); }

}  // namespace keno
