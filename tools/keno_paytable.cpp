// Prints the pay table's exact return per coin bet for every card size, with
// and without the bonus round, and the odds of every paying hit count.
//
//   keno-paytable

#include <cstdio>

#include "keno/odds_text.h"
#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace {

using keno::oddsText;

void printReturns() {
  std::printf("Return per coin bet\n\n");
  std::printf("  Spots   Base game   With bonus round   Bonus round opens\n");
  for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
    std::printf("  %5d   %8.2f%%   %15.2f%%   %17s\n", spots, 100.0 * keno::baseReturn(spots),
                100.0 * keno::returnWithBonus(spots),
                oddsText(1.0 / keno::bonusTriggerProbability(spots)).c_str());
  }
}

void printOdds() {
  std::printf("\nOdds of each paying hit count\n");
  for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
    const keno::PayRow& row = keno::payRow(spots);
    std::printf("\n  Spots  Hits   Pays             Odds\n");
    for (int hits = row.winsFrom; hits <= spots; ++hits) {
      std::printf("  %5d  %4d  %5d  %15s%s\n", spots, hits, keno::multiplier(row, hits),
                  oddsText(keno::oddsOneIn(spots, hits)).c_str(),
                  keno::topAward(row, hits) ? "   top award" : "");
    }
  }
}

}  // namespace

int main() {
  printReturns();
  printOdds();
  return 0;
}
