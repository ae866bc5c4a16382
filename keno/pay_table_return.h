#pragma once
#include <cstddef>
#include <vector>

#include "state/game_rules.h"

// The exact expected return of the pay table, from the hypergeometric chance of
// each hit count when 20 of the 80 numbers are drawn.
namespace keno {

inline constexpr int kNumbersOnBoard = 80;
inline constexpr int kBallsDrawn = 20;
using state::kBonusPayFactor;
using state::kBonusPlays;
using state::kLossesPerInterstitial;
using state::kRandomBonusOneIn;

// The chance that a card of `spots` marked spots catches exactly `hits` of the
// 20 drawn balls; 0 for a hit count the card cannot make.
double hitProbability(int spots, int hits);

// Coins returned per coin bet by the pay table alone.
double baseReturn(int spots);

// The chance that a card wins and its last (20th) ball is one of its hits,
// which opens the bonus round.
double bonusTriggerProbability(int spots);

// Coins returned per coin bet counting the bonus round's free plays, each
// paying twice the table.
double returnWithBonus(int spots);

// The variance of the coins returned per coin bet by one card, its bonus round
// included, from the exact distribution of the card's pay.
double returnVarianceWithBonus(int spots);

// The chances of a card's whole pay, its bonus round included, in multiples of
// its bet: element x is the chance that it pays x times the bet. Pays above
// `cap` times the bet are left out, so the elements sum to the chance of a
// pay of at most `cap`.
std::vector<double> payChances(int spots, std::size_t cap);

// The chance that a card of `spots` loses and a random bonus round follows,
// over the long run of losing cards (eleven in twelve may be followed by one).
double randomBonusChance(int spots);

// Coins returned per coin bet by random bonus rounds, once they are unlocked:
// the chance of one after a card, times the round's twelve doubled plays.
double randomBonusReturn(int spots);

// N in "1 in N": the reciprocal of the chance of exactly `hits` hits (infinite
// for a hit count the card cannot make).
double oddsOneIn(int spots, int hits);

}  // namespace keno
