#pragma once
#include <string>

namespace state {
class Game;
struct GameState;
}  // namespace state

namespace keno {

class StartRoll;

// Play money below kTopUpBelow is topped up by kTopUp before a card is charged;
// the dearest card (10 coins of $100) costs exactly kTopUpBelow, so credit
// never goes below 0.
inline constexpr double kTopUpBelow = 1000;
inline constexpr double kTopUp = 5000;

// Who starts a card: they differ in their click, the banner and which idle
// avatar clips give way.
enum class CardStarter { StartPress, AutoRollSwitchOn, NextAutomaticCard };

// The card start: clears the last card's results, tops up low play money,
// charges the bet, decides the draw (its seed), saves both with the credit
// and sets the first ball going.
void cardStart(state::Game& game, StartRoll& start, CardStarter starter);

// The end of card: the card is over, the credit in coins is refreshed and the
// draw list is emptied.
void endOfCard(state::Game& game);

// The marked numbers, two digits each, ascending ("031780"), as the save
// file's record of the card in play keeps them.
std::string markedNumbers(const state::GameState& s);

// `credit` in whole coins, rounded to the nearest coin.
long long creditInCoins(double credit, double denom2);

}  // namespace keno
