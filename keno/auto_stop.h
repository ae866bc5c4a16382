#pragma once

namespace state {
class Game;
}

// Automatic rolling's stop rules (state::AutoStopRules): each stop switches
// automatic rolling off as the player's press would, before the next card is
// scheduled, and says why. With no rule set these do nothing.
namespace keno {

// A card of automatic rolling has been settled; `bonusOpened` when its last
// ball opened the bonus round, `randomBonusAhead` when a random bonus round
// follows the loss: either round's end is then the card's end, where the
// credit is judged.
void autoStopAfterCard(state::Game& game, bool bonusOpened, bool randomBonusAhead);
// The last play of a bonus round has been settled and its total paid.
void autoStopAfterBonus(state::Game& game);
// A random bonus has been announced.
void autoStopAtRandomBonus(state::Game& game);

}  // namespace keno
