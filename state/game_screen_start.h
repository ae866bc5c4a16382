#pragma once
#include "platform/object.h"

namespace state {

class Game;

// Each entry to the game screen: an empty card, the coin value in dollars,
// the marker look, the credit in coins, the per-visit variables, the
// controller's timers and the banner.
void runGameScreenStart(Game& game, platform::Object& controllerGame);

// Any touch released on the game screen ends the current drag.
void runGameScreenRelease(Game& game);

// The coin value in dollars for a coin value in cents.
double dollarsPerCoin(int denom);

}  // namespace state
