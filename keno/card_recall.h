#pragma once
#include <optional>
#include <string>

#include "state/save_file.h"

namespace state {
class Game;
}

namespace keno {

// Finishes the card a stopped game left in play exactly as it would have
// finished: its balls and its bonus plays' balls from its seed, the same pay,
// experience, tallies and history, the bonus round from the play it had
// reached. It is counted by the settlement's own counting (keno::countCard
// and the rest), all in one commit, before the title screen; nothing is shown
// but the line this returns for the title ("THE CARD IN PLAY WHEN THE GAME
// STOPPED: 6 OF 8, WON $3.00"). Nothing, and nothing done, when the record
// holds no seed or is not one the game wrote: start-up then refunds it.
std::optional<std::string> finishCardLeftInPlay(state::Game& game, const state::CardInPlay& card);

}  // namespace keno
