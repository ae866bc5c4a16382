#pragma once
#include <vector>

#include "keno/pay_table.h"
#include "state/game_rules.h"

// The suites' one view of the pay table: the cases to play, read from the
// game's own table (keno/pay_table.h), so that no test holds a copy of it.
// tests/keno/pay_table_test.cpp alone states the multipliers independently.
namespace testing_support {

struct PayCase {
  int spots, hits;
  int paidPerCoin;  // 0 for the losing case
  bool topAward;
};

// For every card size: the most hits that lose, then every hit count that pays.
inline std::vector<PayCase> payTableCases() {
  std::vector<PayCase> cases;
  for (const keno::PayRow& row : keno::kPayTable) {
    for (int hits = row.winsFrom - 1; hits <= row.spots; ++hits)
      cases.push_back({row.spots, hits, keno::multiplier(row, hits), keno::topAward(row, hits)});
  }
  return cases;
}

// Coins a coin bet pays for `hits` hits on a card of `spots` spots, on the
// card itself and in a bonus play.
constexpr int payPerCoin(int spots, int hits) {
  return keno::multiplier(keno::payRow(spots), hits);
}
constexpr int bonusPayPerCoin(int spots, int hits) {
  return state::kBonusPayFactor * payPerCoin(spots, hits);
}

}  // namespace testing_support
