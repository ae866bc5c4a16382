#pragma once

namespace state {

class Game;

// Runs once per launch, before the first screen: reads the save file, repairs
// what may not stay as read, resets the transient state, reseeds the random
// source, grants the first-launch play money and sets up advertising.
void runStartUp(Game& game);

}  // namespace state
