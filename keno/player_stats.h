#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "keno/chi_square.h"
#include "keno/return_band.h"
#include "state/card_history.h"

// The statistics screen's figures, all from the player's card history.
namespace keno {

inline constexpr int kChartCards = 500;
inline constexpr int kShortRun = 100;
inline constexpr int kLongRun = 1000;
inline constexpr int kHotAndColdShown = 10;
inline constexpr int kLastCardsShown = 20;

struct CreditPoint {
  double credit = 0;  // play money after the card, its bonus included
  bool toppedUp = false;
};

struct NumberCount {
  int number = 0;
  std::int64_t count = 0;
};

// A card with its bonus round, for the list of the last cards.
struct CardLine {
  state::PlayRecord card;
  int hits = 0;
  double pay = 0;      // dollars, the card's own pay
  bool bonus = false;  // a bonus round followed
  bool randomBonus = false;
  double bonusPay = 0;  // dollars, the bonus round's total
  long long bonusCents = 0;
};

struct PlayerStats {
  // How you are doing, over the cards in the history.
  int cards = 0, cardsWon = 0, cardsLost = 0;
  int bonusesWon = 0, bonusesLost = 0;  // bonus rounds that paid, and paid nothing
  double bestCard = 0;                  // dollars, a card with its bonus round
  double wagered = 0, won = 0;          // dollars, won counting every bonus round
  double randomBonusWon = 0;            // part of `won` that the exact return leaves out
  double expectedWon = 0;               // the exact expectation

  double yourReturn() const;   // (won - random bonuses) / wagered
  double exactReturn() const;  // expectedWon / wagered

  // The cards as the band counts them, and their pay in cents without the
  // random bonuses (ReturnBand).
  std::vector<PlayedCard> played;
  long long paidCents = 0;

  // Credit over the last cards, oldest first.
  std::vector<CreditPoint> credit;

  // Hot and cold: counts per number (index 1..80) over the last short and long runs of draws.
  int shortDraws = 0, longDraws = 0;
  std::array<std::int64_t, 81> shortCounts{}, longCounts{};
  std::array<NumberCount, kHotAndColdShown> hottest{}, coldest{};  // over the long run

  // Is it fair: every recorded draw, and every play's catches.
  std::int64_t draws = 0;
  ChiSquare numbers, catches;

  // The odds: plays by marked spots, and how many caught each hit count.
  std::array<std::int64_t, 11> playsBySpots{};
  std::array<std::array<std::int64_t, 11>, 11> caught{};

  // The last cards, newest first.
  std::vector<CardLine> lastCards;
};

PlayerStats summarise(const std::deque<state::PlayRecord>& records);

}  // namespace keno
