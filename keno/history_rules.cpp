/*
 * Recomputes a record's pay from the pay table and hands that test to the card history.
 */
#include "keno/history_rules.h"

#include "keno/pay_table.h"
#include "state/card_history.h"

namespace keno {

bool paysAsTheTable(const state::PlayRecord& record) {
  // payRow indexes its table unchecked, so counts outside 3 to 10 must be turned away first.
  if (record.markCount < kMinSpots || record.markCount > kMaxSpots) return false;
  const PayRow& row = payRow(record.markCount);
  const int hits = record.hits();
  // Five marks, four hits and a bet of 2 make 2 * 23 = 46 coins, or 92 for a bonus play.
  const long long coins = wins(row, hits) ? static_cast<long long>(record.bet) * multiplier(row, hits) : 0;
  return record.paid == (record.isCard() ? coins : 2 * coins);
}

void checkHistoryByTheRules(state::CardHistory& history) { history.setRuleCheck(paysAsTheTable); }

}  // namespace keno
