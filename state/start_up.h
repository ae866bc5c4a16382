#pragma once

namespace state {

class Game;

// Runs once per launch, before the first screen: reads the save file, repairs
// what may not stay as read, resets the transient state, reseeds the random
// source, grants the first-launch play money, reads the card history,
// finishes a card the last run left in play and sets up advertising. A file
// with values that cannot be read is kept as it was beside the save before
// anything is written. False, with nothing done or written, when a save file
// is there that cannot be read or such a copy cannot be made.
bool runStartUp(Game& game);

}  // namespace state
