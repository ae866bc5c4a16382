#pragma once

namespace state {
struct PlayRecord;
class CardHistory;
}  // namespace state

namespace keno {

// Whether a record read back from the card history is one the game's rules
// could give: its pay is the pay table's for its marks, hits and bet (doubled
// for a bonus play).
bool paysAsTheTable(const state::PlayRecord& record);

// The card history checks what it reads against the game's rules.
void checkHistoryByTheRules(state::CardHistory& history);

}  // namespace keno
