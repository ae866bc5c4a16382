#pragma once
#include "platform/world.h"

namespace screens {

// The title screen, the hub between the others.
extern const platform::Screen kGameStart;
// The game screen with the card.
extern const platform::Screen kClassicRoom;
// Where unlocked looks and features are chosen.
extern const platform::Screen kUnlockablesRoom;
// The player's numbers: how they are doing, the draws, the odds.
extern const platform::Screen kStatsRoom;

}  // namespace screens
