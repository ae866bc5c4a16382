#pragma once

namespace state {
class Game;
}

namespace keno {

class StartRoll;

enum class Settled { Card, BonusStarted };

// Settles the card just drawn: its experience, win or loss from the pay table,
// the payment and the statistics, each saved; a win on the last ball opens the
// bonus round.
Settled settleCard(state::Game& game, StartRoll& start);

// One bonus play, every multiplier doubled; no bet was charged for it.
void settleBonusPlay(state::Game& game);

}  // namespace keno
