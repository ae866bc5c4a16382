/*
 * Reports whether the recorded draws look fair, in two ways. compose writes the chi-square results
 * for the numbers drawn and for the player's catches, each with a plain reading. Meanwhile onStep
 * moves a verifier through the recorded cards a batch at a time, and onDraw adds its progress or
 * result beneath the composed text.
 */
#include "screens/fairness_panel.h"

#include "screens/stats_text.h"

namespace screens {

using platform::Canvas;

namespace {

// What a p-value says, in words a player reads at a glance.
std::string plainReading(const keno::ChiSquare& test) {
  // Zero degrees of freedom means there was no test, so the p-value must not be read.
  if (test.degrees == 0) return "TOO FEW DRAWS YET TO TEST: PLAY SOME MORE CARDS.";
  // The limits fall from line to line, so each test needs only its lower bound: 0.03 fails here
  // and is caught by the next. Adding 0.5 before the cast rounds to the nearest whole number, so
  // 0.376 reads as 38 times in 100.
  if (test.pValue >= 0.05)
    return "NOTHING UNUSUAL: A FAIR DRAW IS AT LEAST THIS UNEVEN " +
           std::to_string(static_cast<int>(test.pValue * 100 + 0.5)) + " TIMES IN 100.";
  if (test.pValue >= 0.01)
    return "A LITTLE UNUSUAL, AS ONE FAIR GAME IN 20 IS: SEE HOW IT STANDS AFTER MORE CARDS.";
  if (test.pValue >= 0.001)
    return "UNUSUAL: A FAIR DRAW IS THIS UNEVEN LESS THAN ONCE IN 100, STILL ONE GAME IN 100.";
  return "VERY UNUSUAL: A FAIR DRAW IS THIS UNEVEN LESS THAN ONCE IN 1000.";
}

// Changes only the letters a to z; other characters pass through as they are.
std::string upperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string testLine(const keno::ChiSquare& test) {
  return "CHI-SQUARE " + decimalText(test.statistic, 2) + " ON " + std::to_string(test.degrees) +
         " DEGREES OF FREEDOM: P-VALUE " + pValueText(test.pValue);
}

}  // namespace

void FairnessPanel::onCreate() {
  StatsPanel::onCreate();
  // The verifier is built from the records present at creation, and verifier_ stays empty until
  // then, which is why onStep and onDraw test it.
  verifier_.emplace(game().history.records());
}

void FairnessPanel::onStep() {
  // Runs whichever page is showing, so the check may be finished before the player opens this one.
  if (verifier_) verifier_->checkNext(kRecordsAFrame);
}

// Needs verifier_ to hold a value, which onDraw makes sure of. A failure is reported before
// progress, so it shows even if the check has not reached the end.
std::string FairnessPanel::verifiedLine() const {
  const keno::HistoryVerifier& v = *verifier_;
  if (v.failed()) return "A RECORD DOES NOT VERIFY: " + upperCase(v.failure());
  const int checked = v.committedCards() + v.earlierCards();
  if (!v.done())
    return "CHECKING THE RECORDED CARDS' DRAWS: " + std::to_string(checked) + " SO FAR";
  std::string line = std::to_string(v.committedCards()) + " OF " + std::to_string(v.cards()) +
                     " RECORDED CARDS VERIFIED: BALLS RECOMPUTED FROM THEIR SEEDS";
  return line;
}

void FairnessPanel::onDraw(Canvas& canvas) {
  StatsPanel::onDraw(canvas);
  // This line is drawn here and not in compose because its count changes as onStep works; the page
  // test keeps it off the other pages.
  if (!verifier_ || game().statsPage != kFairPage) return;
  const bool failed = verifier_->failed();
  statsText(canvas, verifiedLine(), failed ? kStatsRed : kStatsGreen, kPanelLeft, 512,
            platform::Align::Left, failed ? art::kStatsNoteFace : art::kCaptionFace);
}

void FairnessPanel::compose(Canvas& canvas) const {
  const keno::PlayerStats& st = stats();
  statsText(canvas, "THE NUMBERS DRAWN", kStatsGold, kPanelLeft, 84);
  statsText(canvas,
            std::to_string(st.draws) + " DRAWS RECORDED: EACH NUMBER EXPECTED " +
                quarterText(st.draws) + " TIMES",
            kStatsSand, kPanelLeft, 118);
  // When there is no test the figures are left out and plainReading says why on the line below.
  if (st.numbers.degrees > 0) statsText(canvas, testLine(st.numbers), kStatsSand, kPanelLeft, 152);
  statsText(canvas, plainReading(st.numbers), kStatsCyan, kPanelLeft, 186);

  statsText(canvas, "YOUR CATCHES AGAINST THE EXACT ODDS", kStatsGold, kPanelLeft, 250);
  statsText(canvas, "HOW MANY OF YOUR MARKS EACH DRAW CAUGHT, BY THE NUMBER OF SPOTS MARKED",
            kStatsSand, kPanelLeft, 284);
  if (st.catches.degrees > 0) statsText(canvas, testLine(st.catches), kStatsSand, kPanelLeft, 318);
  statsText(canvas, plainReading(st.catches), kStatsCyan, kPanelLeft, 352);

  statsText(canvas, "THE P-VALUE IS THE CHANCE THAT A FAIR DRAW COMES OUT AT LEAST THIS FAR FROM",
            kStatsSand, kPanelLeft, 430, platform::Align::Left, art::kStatsNoteFace);
  statsText(canvas,
            "EVEN. A FAIR GAME GIVES ONE BELOW 0.05 ONE TIME IN 20; ONLY VALUES BELOW 0.001,",
            kStatsSand, kPanelLeft, 454, platform::Align::Left, art::kStatsNoteFace);
  statsText(canvas, "TIME AFTER TIME, WOULD POINT TO A FAULT IN THE DRAW.", kStatsSand, kPanelLeft,
            478, platform::Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
