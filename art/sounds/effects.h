#pragma once
#include "art/sounds/building_blocks.h"

// The game's short cues, each made whole: a menu tick, the bells of a drawn
// ball, the win fanfares, the losing "aww", the bonus gong, the stone doors,
// the strum and the level-up chimes. The catalogue (art/sounds/catalogue.cpp)
// names them, sets their loudness and turns them into 16-bit samples.
namespace art::synth {

Buffer menuSelect();
Buffer ding();
Buffer dong();
Buffer win();
Buffer winJackpot();
Buffer lose();
Buffer bonus();
Buffer doorCreak();
Buffer doorClose();
Buffer strumming();
Buffer happyLevelUp();
Buffer happyLevelUpNewItem();

}  // namespace art::synth
