#pragma once
#include <string>

#include "state/card_history.h"

namespace keno {

// Why a history record could not come from play by the rules, in words
// ("it paid 6 coins where the table pays 3"), or empty when it could: 3 to 10
// distinct marks and 20 distinct balls from 1 to 80, a bet of 1 to 10 coins,
// the pay the table gives its hits and bet (doubled for a bonus play), and,
// when it has a seed, the balls its draw gives the card (play 0) or one of
// its bonus plays (1 to 12). A record with a commitment must have the seed
// that commitment is the SHA-256 of, and its balls follow the seed mixed with
// its word (CardDraw::key); one without (an earlier version's) draws from
// the seed itself.
std::string whyNotByTheRules(const state::PlayRecord& record);
bool followsTheRules(const state::PlayRecord& record);

// The card history checks what it reads against the game's rules.
void checkHistoryByTheRules(state::CardHistory& history);

}  // namespace keno
