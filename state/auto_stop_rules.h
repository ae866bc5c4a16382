#pragma once

namespace state {

// When automatic rolling switches itself off; 0 (or false) leaves a rule off,
// and with every rule off automatic rolling runs until the player stops it.
struct AutoStopRules {
  int afterCards = 0;      // cards played since it was switched on
  int paysTimesBet = 0;    // one card (with its bonus) paying at least this many bets
  bool onBonus = false;    // a bonus round beginning
  double creditBelow = 0;  // play money in dollars falling below this

  bool anySet() const { return afterCards > 0 || paysTimesBet > 0 || onBonus || creditBelow > 0; }
};

}  // namespace state
