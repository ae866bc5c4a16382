/*
 * Writes the fixed wording of the automatic-rolling page: a note at the top, four gold headings
 * 110 apart (122 to 452) and a closing line. It reads only the unlock flag and never shows which
 * stops are set.
 */
#include "screens/auto_stop_panel.h"

#include "screens/stats_text.h"

namespace screens {

using platform::Canvas;

void AutoStopPanel::compose(Canvas& canvas) const {
  // AutoStopChoice::locked() tests the same flag, so note and choices change together. The
  // two-line note and the one-line note both stay above the first heading at 122.
  if (gs().unlockautoroll != 1) {
    statsText(canvas, "FOR PLAYERS WITH AUTOMATIC ROLLING: UNLOCK IT AT LEVEL 400 AND SWITCH IT",
              kStatsCyan, kPanelLeft, 76, platform::Align::Left, art::kStatsNoteFace);
    statsText(canvas, "ON ON THE UNLOCKABLES SCREEN TO SET THESE STOPS.", kStatsCyan, kPanelLeft,
              98, platform::Align::Left, art::kStatsNoteFace);
  } else {
    statsText(canvas,
              "AUTOMATIC ROLLING SWITCHES ITSELF OFF WHEN ONE OF THESE COMES TRUE:", kStatsCyan,
              kPanelLeft, 84, platform::Align::Left, art::kStatsNoteFace);
  }
  statsText(canvas, "AFTER THIS MANY CARDS", kStatsGold, kPanelLeft, 122);
  statsText(canvas, "WHEN ONE CARD PAYS AT LEAST THIS MANY TIMES ITS BET", kStatsGold, kPanelLeft,
            232);
  statsText(canvas, "WHEN A BONUS ROUND BEGINS", kStatsGold, kPanelLeft, 342);
  statsText(canvas, "WHEN CREDIT FALLS BELOW", kStatsGold, kPanelLeft, 452);
  statsText(
      canvas,
      "ALL OFF: AUTOMATIC ROLLING GOES ON UNTIL YOU STOP IT. THE STOPS LAST UNTIL THE GAME CLOSES.",
      kStatsSand, kPanelLeft, 588, platform::Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
