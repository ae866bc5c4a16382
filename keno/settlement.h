#pragma once

#include "state/card_history.h"

namespace state {
class Game;
}

namespace keno {

class StartRoll;

enum class Settled { Card, BonusStarted };

// What counting a card found.
struct CardCount {
  bool won = false;
  bool topAward = false;
  bool bonusOpens = false;   // a win on the last ball
  bool randomBonus = false;  // a loss that a random bonus round follows
};

// The counting of a play, shared by the game screen and the start-up that
// finishes a card a stopped game left in play: experience, pay, tallies, the
// history's records and the save file's record of the card in play. Each
// reads the play as drawn into the state (marks, balls, hits, last ball) and
// plays no sound and shows nothing.
//
// The card: one commit, with the history's record queued before it.
CardCount countCard(state::Game& game);
// Bonus play `play` (1 to 12), every multiplier doubled, no bet charged; one
// commit, holding the plays done. True when it paid.
bool countBonusPlay(state::Game& game, int play);
// After the twelfth play: the round's plays go into the history, then one
// commit pays the round into `credit` (its experience still owed, see
// countBonusExperience) or counts a round that paid nothing.
void countBonusEnd(state::Game& game);
// The experience of a round that paid, and the end of the card's record.
void countBonusExperience(state::Game& game);
// The record of the bonus play drawn into the state, its pay worked out,
// counting nothing (a play counted before a stop).
state::PlayRecord bonusPlayRecord(state::Game& game);

// Settles the card just drawn: its experience, win or loss from the pay table,
// the payment and the statistics, each saved; a win on the last ball opens the
// bonus round.
Settled settleCard(state::Game& game, StartRoll& start);

// One bonus play, every multiplier doubled; no bet was charged for it.
void settleBonusPlay(state::Game& game);

}  // namespace keno
