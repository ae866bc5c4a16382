/*
 * Shows the player's results as rows of text and, once the band of fair returns is counted, judges
 * their return against it with a drawn scale and three sentences. compose writes the rows and
 * hands over to drawJudgement when the band is ready; until then a waiting line takes its place.
 * onStep watches for the end of the counting and has the panel composed again. The helpers above
 * only read the statistics and the band, and put them into words or pixels.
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
// The YOU caption stands 24 pixels above the band, so moving the band up must still leave room
// below text row 6, which is at 84 + 6 * 38 = 312.
constexpr double kBandTop = 392;
constexpr double kBandHeight = 26;
constexpr double kBandLeft = 275;
constexpr double kBandRight = 880;
constexpr double kLuckY = 460, kPercentileY = 494, kReadingY = 528, kGiftY = 566;
// Fewer fair players than this share do as badly (or as well): very unusual.
constexpr double kVeryUnusual = 0.001;

// Where a return falls on the band's scale.
double bandX(double ratio, double low, double high) {
  // The caller must pass a high above low, or this divides by zero; drawBand's padding sees to
  // that.
  return kBandLeft + (ratio - low) / (high - low) * (kBandRight - kBandLeft);
}

// The central 95% of what chance gives, its median and the player's return, on one scale.
void drawBand(Canvas& canvas, const keno::ReturnBand& band) {
  const double your = band.yours();
  // The floor of 0.01 keeps the scale from shrinking to nothing when the band's ends coincide.
  const double span = std::max(band.high() - band.low(), 0.01);
  // The scale stretches to take in a return outside the band, with 15% of the band's width to
  // spare at both ends. For a band of 0.80 to 1.10 and a return of 1.25 it runs from 0.755 to
  // 1.295, and the player's dot lands at about x 830.
  const double low = std::min(band.low(), your) - span * 0.15;
  const double high = std::max(band.high(), your) + span * 0.15;
  canvas.rect(kBandLeft, kBandTop, kBandRight, kBandTop + kBandHeight, {5, 10, 28});
  canvas.rect(bandX(band.low(), low, high), kBandTop + 2, bandX(band.high(), low, high),
              kBandTop + kBandHeight - 2, {53, 115, 184});
  const double median = bandX(band.median(), low, high);
  canvas.rect(median - 1.5, kBandTop - 6, median + 1.5, kBandTop + kBandHeight + 6, kStatsSand);
  const double yours = bandX(your, low, high);
  canvas.ellipse(yours - 9, kBandTop + kBandHeight / 2 - 9, yours + 9,
                 kBandTop + kBandHeight / 2 + 9, kStatsGold);
  statsText(canvas, "MEDIAN", kStatsSand, median, kBandTop + kBandHeight + 8, Align::Center,
            art::kStatsNoteFace);
  statsText(canvas, "YOU", kStatsGold, yours, kBandTop - 24, Align::Center, art::kStatsNoteFace);
}

// Lucky or unlucky against the median fair player: half of fair play of the
// same cards does better and half worse, so nothing is owed either way.
std::string luck(const keno::PlayerStats& st, const keno::ReturnBand& band) {
  // The gap between the two returns, turned into money: 0.95 against a median of 0.90 on $200
  // wagered is $10 ahead.
  const double ahead = (band.yours() - band.median()) * st.wagered;
  // Less than half a cent either way counts as level.
  if (std::fabs(ahead) < 0.005) return "NEITHER LUCKY NOR UNLUCKY: RIGHT ON THE MEDIAN FAIR PLAYER";
  return ahead > 0
             ? "LUCKY: " + dollarText(ahead) + " ABOVE THE MEDIAN FAIR PLAYER OF THESE CARDS"
             : "UNLUCKY: " + dollarText(-ahead) + " BELOW THE MEDIAN FAIR PLAYER OF THESE CARDS";
}

// The last two digits are looked at first because 11, 12 and 13 take TH, while 21, 22 and 23 go by
// their last digit.
std::string ordinal(int n) {
  const int lastTwo = n % 100, last = n % 10;
  const char* suffix = "TH";
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "ST";
    if (last == 2) suffix = "ND";
    if (last == 3) suffix = "RD";
  }
  return std::to_string(n) + suffix;
}

// Rounds the share of fair players who do worse to a whole number in 100. A share of 0.004 rounds
// to 0 and 0.996 to 100, and neither is a percentile to name, so both ends have sentences of their
// own.
std::string percentile(const keno::ReturnBand& band) {
  if (band.worse() <= 0) return "YOU ARE AT THE BOTTOM: NO FAIR PLAYER COULD HAVE DONE WORSE";
  const int in100 = static_cast<int>(std::lround(100 * band.worse()));
  if (in100 < 1)
    return "YOU ARE BELOW THE 1ST PERCENTILE: FEWER THAN 1 IN 100 FAIR PLAYERS WOULD HAVE DONE "
           "WORSE";
  if (in100 > 99)
    return "YOU ARE ABOVE THE 99TH PERCENTILE: MORE THAN 99 IN 100 FAIR PLAYERS WOULD HAVE DONE "
           "WORSE";
  return "YOU ARE AT THE " + ordinal(in100) + " PERCENTILE: " + std::to_string(in100) +
         " IN 100 FAIR PLAYERS WOULD HAVE DONE WORSE";
}

// The rarest cases are tested first, since a return that rare can also lie outside the central 95%
// and would otherwise get the milder sentence. One less worse() is the share of fair players who
// do as well or better.
std::string chanceReading(const keno::ReturnBand& band) {
  if (band.atMost() < kVeryUnusual)
    return "VERY UNUSUAL: FEWER THAN 1 IN 1000 FAIR PLAYERS DO THIS BADLY";
  if (1 - band.worse() < kVeryUnusual)
    return "VERY UNUSUAL: FEWER THAN 1 IN 1000 FAIR PLAYERS DO THIS WELL";
  if (band.yours() < band.low() || band.yours() > band.high())
    return "UNUSUAL: OUTSIDE WHAT CHANCE GIVES 95 FAIR PLAYERS IN 100";
  return "WITHIN WHAT CHANCE ALONE GIVES 95 FAIR PLAYERS IN 100";
}

// Needs a counted band. One colour, set by the side of the median the return is on, ties the three
// sentences together.
void drawJudgement(Canvas& canvas, const keno::PlayerStats& st, const keno::ReturnBand& band) {
  statsText(canvas,
            "CHANCE ALONE GIVES 95 FAIR PLAYERS IN 100 " + percentText(band.low()) + " TO " +
                percentText(band.high()),
            kStatsSand, kPanelLeft, kTop + 6 * kLine);
  drawBand(canvas, band);
  const platform::Color tone = band.yours() >= band.median() ? kStatsGreen : kStatsRed;
  statsText(canvas, luck(st, band), tone, kPanelLeft, kLuckY);
  statsText(canvas, percentile(band), tone, kPanelLeft, kPercentileY);
  statsText(canvas, chanceReading(band), tone, kPanelLeft, kReadingY);
}

}  // namespace

void DoingPanel::onCreate() {
  // Noted at creation, so that onStep can tell when the counting ends afterwards.
  composedCounted_ = band().counted();
  StatsPanel::onCreate();
}

// The band is counted over the first frames; the drawing follows once.
void DoingPanel::onStep() {
  // Without this test the panel would be composed again on every step.
  if (composedCounted_ == band().counted()) return;
  composedCounted_ = band().counted();
  recompose();
}

void DoingPanel::compose(Canvas& canvas) const {
  const keno::PlayerStats& st = stats();
  const auto line = [&](int row, const std::string& text, platform::Color color = kStatsSand) {
    statsText(canvas, text, color, kPanelLeft, kTop + row * kLine);
  };
  // With no cards there is no return to work out, so nothing below is reached.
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
  // Both branches begin on row 6, so the waiting line gives way to the judgement without moving
  // the rows above.
  if (band().counted()) {
    drawJudgement(canvas, st, band());
  } else {
    line(6, "COUNTING WHAT CHANCE ALONE GIVES THE CARDS YOU PLAYED...", kStatsCyan);
  }
  if (st.randomBonusWon > 0)
    statsText(canvas,
              "RANDOM BONUSES PAID " + dollarText(st.randomBonusWon) +
                  " MORE, A GIFT THE EXACT RETURN LEAVES OUT",
              kStatsCyan, kPanelLeft, kGiftY, Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
