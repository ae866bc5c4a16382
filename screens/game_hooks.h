#pragma once
#include "state/game_hooks.h"

namespace screens {

// The game's hooks as the shipped game fills them: the title screen first, the
// desktop keys, the card's recall, and the screens and the ad overlay answering
// the card's events. The program, and every harness that builds a Game, hands
// these to it.
state::GameHooks gameHooks();

}  // namespace screens
