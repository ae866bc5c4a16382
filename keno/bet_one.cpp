/*
 * Sets this button's picture; its press logic is in BetButton.
 */
#include "keno/bet_one.h"

#include "art/sprites.h"

namespace keno {

void BetOne::onCreate() { setSprite(art::kBetOne); }

}  // namespace keno
