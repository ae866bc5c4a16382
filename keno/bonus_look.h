#pragma once
#include "platform/sprite.h"

namespace state {
class Game;
}

namespace keno {

// Gives all 80 spots the bonus look, or the normal look back. The look belongs
// to the spot kind, so each spot is made anew with it, 1 to 80, where it stood.
void BonusPurpleChange(state::Game& game);
void BonusEndedChangeBack(state::Game& game);

}  // namespace keno
