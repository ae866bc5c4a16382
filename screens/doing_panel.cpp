/*
 * Composes the page that sets the player's return against the exact return of the cards they
 * played. All figures come ready from stats(): compose writes them as rows of text, drawBand
 * places the two returns on one scale, and luck and chanceReading put the gap into words. With no
 * cards played, a single line replaces the whole page.
 */
#include "screens/doing_panel.h"

#include <algorithm>
#include <cmath>

#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;

namespace {

constexpr double kTop = 84;
constexpr double kLine = 38;
constexpr double kBandTop = 392;
constexpr double kBandHeight = 26;
constexpr double kBandLeft = 275;
constexpr double kBandRight = 880;

// Where a return falls on the band's scale.
double bandX(double ratio, double low, double high) {
  // Linear map from low..high onto x 275..880, so a ratio halfway between lands at 577.5. It
  // divides by high - low, so the caller must keep the two apart.
  return kBandLeft + (ratio - low) / (high - low) * (kBandRight - kBandLeft);
}

// The exact return's band, the exact return and the player's, on one scale.
void drawBand(Canvas& canvas, const keno::PlayerStats& st) {
  const double your = st.yourReturn();
  // The floor of 0.01 keeps low and high apart even when the band has no width, so bandX never
  // divides by zero.
  const double span = std::max(st.bandHigh() - st.bandLow(), 0.01);
  // The scale stretches to take in the player's return when it lies outside the band, plus 15
  // percent of the span on each side. A band of 0.80 to 1.00 with a return of 1.10 gives a scale
  // of 0.77 to 1.13, and the player's disc lands near x 830.
  const double low = std::min(st.bandLow(), your) - span * 0.15;
  const double high = std::max(st.bandHigh(), your) + span * 0.15;
  canvas.rect(kBandLeft, kBandTop, kBandRight, kBandTop + kBandHeight, {5, 10, 28});
  canvas.rect(bandX(st.bandLow(), low, high), kBandTop + 2, bandX(st.bandHigh(), low, high),
              kBandTop + kBandHeight - 2, {53, 115, 184});
  const double exact = bandX(st.exactReturn(), low, high);
  // The bar stands 6 px out of the band above and below, so its ends still show when the player's
  // disc is drawn over it.
  canvas.rect(exact - 1.5, kBandTop - 6, exact + 1.5, kBandTop + kBandHeight + 6, kStatsSand);
  const double yours = bandX(your, low, high);
  canvas.ellipse(yours - 9, kBandTop + kBandHeight / 2 - 9, yours + 9,
                 kBandTop + kBandHeight / 2 + 9, kStatsGold);
  statsText(canvas, "EXACT", kStatsSand, exact, kBandTop + kBandHeight + 8, Align::Center,
            art::kStatsNoteFace);
  statsText(canvas, "YOU", kStatsGold, yours, kBandTop - 24, Align::Center, art::kStatsNoteFace);
}

// Lucky or unlucky and by how much; then whether chance alone explains it.
std::string luck(const keno::PlayerStats& st) {
  // Random bonuses are taken out of the winnings first, because the exact return doesn't count
  // them.
  const double ahead = st.won - st.randomBonusWon - st.expectedWon;
  const std::string sd = decimalText(std::fabs(st.deviations()), 1) + " STANDARD DEVIATIONS";
  return ahead >= 0
             ? "LUCKY: " + dollarText(ahead) + " ABOVE THE EXACT RETURN, " + sd + " ABOVE"
             : "UNLUCKY: " + dollarText(-ahead) + " BELOW THE EXACT RETURN, " + sd + " BELOW";
}

std::string chanceReading(const keno::PlayerStats& st) {
  // The limit of 2 matches the two standard deviations quoted in the row above the band; exactly 2
  // still counts as chance.
  return std::fabs(st.deviations()) <= 2 ? "WITHIN WHAT CHANCE ALONE GIVES"
                                         : "FURTHER THAN CHANCE ALONE USUALLY GOES";
}

}  // namespace

void DoingPanel::compose(Canvas& canvas) const {
  const keno::PlayerStats& st = stats();
  const auto line = [&](int row, const std::string& text, platform::Color color = kStatsSand) {
    statsText(canvas, text, color, kPanelLeft, kTop + row * kLine);
  };
  if (st.cards == 0) {
    line(0, "NO CARDS PLAYED YET: YOUR NUMBERS APPEAR HERE AS YOU PLAY.");
    return;
  }
  line(0, "OVER YOUR LAST " + std::to_string(st.cards) + " CARDS", kStatsGold);
  line(1, "CARDS PLAYED " + std::to_string(st.cards) + "     WON " + std::to_string(st.cardsWon) +
              "     LOST " + std::to_string(st.cardsLost));
  line(2, "BONUS ROUNDS WON " + std::to_string(st.bonusesWon) + "     LOST " +
              std::to_string(st.bonusesLost) + "     BEST CARD " + dollarText(st.bestCard));
  line(3, "WAGERED " + dollarText(st.wagered) + "     WON " + dollarText(st.won));
  line(4, "YOUR RETURN " + percentText(st.yourReturn()), kStatsGold);
  line(5, "EXACT RETURN OF THE CARDS YOU PLAYED " + percentText(st.exactReturn()));
  line(6, "CHANCE ALONE ALLOWS " + percentText(st.bandLow()) + " TO " + percentText(st.bandHigh()) +
              " (TWO STANDARD DEVIATIONS)");
  drawBand(canvas, st);
  const platform::Color tone = st.deviations() >= 0 ? kStatsGreen : kStatsRed;
  statsText(canvas, luck(st), tone, kPanelLeft, 466);
  statsText(canvas, chanceReading(st), tone, kPanelLeft, 500);
  if (st.randomBonusWon > 0)
    statsText(canvas,
              "RANDOM BONUSES PAID " + dollarText(st.randomBonusWon) +
                  " MORE, A GIFT THE EXACT RETURN LEAVES OUT",
              kStatsCyan, kPanelLeft, 546, Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
