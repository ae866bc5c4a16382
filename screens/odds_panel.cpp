/*
 * Draws the statistics page for one card size: a table of catches with odds, pay, the player's own
 * count and the expected count, then lines on the returns. The size comes from
 * game().statsOddsSpots; onCreate notes it, and onStep asks for a new drawing when it differs from
 * the noted one. compose reads the size afresh, so the note serves only to detect a change.
 */
#include "screens/odds_panel.h"

#include "keno/odds_text.h"
#include "keno/pay_table.h"
#include "keno/pay_table_return.h"
#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;

namespace {
constexpr double kHeaderY = 150;
constexpr double kFirstRowY = 184;
constexpr double kRow = 34;
// kHitsX is a left edge; the other four are right edges, so their figures line up on the last
// character.
constexpr double kHitsX = 250, kOddsX = 520, kPaysX = 620, kYoursX = 760, kExpectedX = 900;
}  // namespace

void OddsPanel::onCreate() {
  // Noted at creation so that the first onStep finds no difference and does not compose again.
  composedFor_ = game().statsOddsSpots;
  StatsPanel::onCreate();
}

// The card size is chosen by its buttons; the drawing follows.
void OddsPanel::onStep() {
  if (composedFor_ == game().statsOddsSpots) return;
  composedFor_ = game().statsOddsSpots;
  recompose();
}

void OddsPanel::compose(Canvas& canvas) const {
  const int spots = game().statsOddsSpots;
  // Must come before the lookups below, which use spots as an index; a size out of range leaves
  // the page blank.
  if (spots < keno::kMinSpots || spots > keno::kMaxSpots) return;
  const keno::PlayerStats& st = stats();
  const std::int64_t plays = st.playsBySpots[static_cast<std::size_t>(spots)];
  statsText(canvas, "SPOTS", kStatsGold, kPanelLeft, 84);

  statsText(canvas, "HITS", kStatsGold, kHitsX, kHeaderY, Align::Left);
  statsText(canvas, "ODDS", kStatsGold, kOddsX, kHeaderY, Align::Right);
  statsText(canvas, "PAYS", kStatsGold, kPaysX, kHeaderY, Align::Right);
  statsText(canvas, "YOUR CATCHES", kStatsGold, kYoursX, kHeaderY, Align::Right);
  statsText(canvas, "EXPECTED", kStatsGold, kExpectedX, kHeaderY, Align::Right);
  const keno::PayRow& row = keno::payRow(spots);
  double y = kFirstRowY;
  // From a full catch down to row.winsFrom; smaller catches get no row. y ends one row below the
  // last: four rows leave it at 184 + 4 * 34 = 320.
  for (int hits = spots; hits >= row.winsFrom; --hits, y += kRow) {
    const auto color = keno::topAward(row, hits) ? kStatsGold : kStatsSand;
    statsText(canvas, std::to_string(hits) + " OF " + std::to_string(spots), color, kHitsX, y);
    statsText(canvas, keno::oddsText(keno::oddsOneIn(spots, hits)), color, kOddsX, y, Align::Right);
    statsText(canvas, std::to_string(keno::multiplier(row, hits)) + "X", color, kPaysX, y,
              Align::Right);
    statsText(
        canvas,
        std::to_string(st.caught[static_cast<std::size_t>(spots)][static_cast<std::size_t>(hits)]),
        color, kYoursX, y, Align::Right);
    // Draws played times the chance of this catch: 200 draws at a chance of 0.05 give 10.
    statsText(canvas,
              decimalText(static_cast<double>(plays) * keno::hitProbability(spots, hits), 2), color,
              kExpectedX, y, Align::Right);
  }
  y += 14;
  statsText(canvas,
            "RETURN " + percentText(keno::baseReturn(spots)) + " WITHOUT THE BONUS ROUND, " +
                percentText(keno::returnWithBonus(spots)) + " WITH IT",
            kStatsCyan, kPanelLeft, y);
  // oddsText takes a "one in" figure, so the chance is inverted: 0.04 becomes 25.
  statsText(canvas,
            "THE BONUS ROUND OPENS " + keno::oddsText(1 / keno::bonusTriggerProbability(spots)) +
                " CARDS: A WIN WHOSE LAST BALL IS A HIT",
            kStatsCyan, kPanelLeft, y + kRow);
  // The closing note takes this place, or moves one row down when the random-bonus line is drawn.
  double noteY = y + 2 * kRow;
  if (gs().unlockrandombonuses == 1) {
    statsText(canvas,
              "WITH RANDOM BONUSES UNLOCKED " +
                  percentText(keno::returnWithBonus(spots) + keno::randomBonusReturn(spots)) +
                  ": ONE FOLLOWS " + keno::oddsText(1 / keno::randomBonusChance(spots)) + " CARDS",
              kStatsCyan, kPanelLeft, noteY);
    noteY += kRow;
  }
  statsText(canvas,
            "YOUR CATCHES COUNT ALL " + std::to_string(plays) + " DRAWS YOU PLAYED ON " +
                std::to_string(spots) + " SPOTS, BONUS PLAYS INCLUDED",
            kStatsSand, kPanelLeft, noteY, Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
