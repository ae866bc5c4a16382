#pragma once
#include "state/card_history.h"

namespace keno {

// Whether a history record could come from play by the rules: 3 to 10
// distinct marks and 20 distinct balls from 1 to 80, a bet of 1 to 10 coins,
// the pay the table gives its hits and bet (doubled for a bonus play), and,
// when it has a seed, the balls that seed gives the card (play 0) or one of
// its bonus plays (1 to 12).
bool followsTheRules(const state::PlayRecord& record);

// The card history checks what it reads against the game's rules.
void checkHistoryByTheRules(state::CardHistory& history);

}  // namespace keno
