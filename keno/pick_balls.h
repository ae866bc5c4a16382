#pragma once

namespace state {
class Game;
}

namespace keno {

// The draw of `play` (0 the card, 1 to 12 its bonus plays) begins: its balls
// follow from the card's seed (keno::CardDraw).
void beginPlay(state::Game& game, int play);

// Draws one ball into place `marked` of the draw list. A number already drawn
// on this card sets `same` and changes nothing else, so the caller draws again.
void PickBalls(state::Game& game);

// The draw interval of the speed setting: 0.5 s, 0.3 s or 0.15 s, in frames.
int drawIntervalFrames(int speedpick);

}  // namespace keno
