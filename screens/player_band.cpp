/*
 * Draws the player's level and recent card results into a column whose place and width the caller
 * gives. The level part is drawn at any width, while the words on the next unlock and the list of
 * cards need kRoomForWords. Everything is read from the game state and the card history at each
 * draw, and nothing is kept between draws.
 */
#include "screens/player_band.h"

#include <optional>

#include "art/fonts.h"
#include "progression/unlock_ladder.h"
#include "screens/level_gauge.h"
#include "screens/number_line.h"
#include "screens/play_notice.h"

namespace screens {

using platform::Align;

namespace {
constexpr platform::Color kGold{245, 215, 110};
constexpr platform::Color kInk{255, 255, 255};
constexpr platform::Color kWinInk{144, 238, 144};
// Below this width only the level and its gauge fit.
constexpr double kRoomForWords = 150;
constexpr int kCardsShown = 8;
constexpr double kCardsTop = 300, kCardRow = 34;
}  // namespace

void PlayerBand::draw(platform::Canvas& canvas, double left, double width) const {
  drawLevel(canvas, left, width);
  if (width >= kRoomForWords) drawLastCards(canvas, left, width);
}

void PlayerBand::drawLevel(platform::Canvas& canvas, double left, double width) const {
  const double middle = left + width / 2;
  canvas.text("LEVEL", art::kReadOutFace, kGold, middle, 14, Align::Center);
  canvas.text(NumberLine("", gs_.level), art::kTitleFace, kInk, middle, 40, Align::Center);
  drawLevelGauge(canvas, left + 8, 84, left + width - 8, 104, gs_.levelhealth);
  if (width < kRoomForWords) return;
  // Empty when no rung is left above this level, so it must be tested before it is dereferenced
  // below.
  const std::optional<int> next = progression::nextRung(gs_.level);
  if (!next) {
    canvas.text("EVERYTHING IS UNLOCKED", art::kPanelFace, kInk, middle, 122, Align::Center);
    return;
  }
  canvas.text(NumberLine("NEXT UNLOCK: LEVEL ", *next), art::kPanelFace, kGold, middle, 122,
              Align::Center);
  // The words come from the table behind unlockedAt; a rung missing there would leave this line
  // empty.
  canvas.text(unlockedAt(*next), art::kPanelFace, kInk, middle, 146, Align::Center);
}

// Newest first, cards only: a bonus play is part of the card that opened it.
void PlayerBand::drawLastCards(platform::Canvas& canvas, double left, double width) const {
  const double middle = left + width / 2;
  canvas.text("LAST CARDS", art::kReadOutFace, kGold, middle, kCardsTop - 36, Align::Center);
  const auto& records = history_.records();
  int shown = 0;
  // Walks back from the end of the history and stops after kCardsShown cards. Skipped bonus plays
  // do not use up a row.
  for (auto r = records.rbegin(); r != records.rend() && shown < kCardsShown; ++r) {
    if (!r->isCard()) continue;
    // The row uses the count before it is raised: the first card stands at 300, the second at 334,
    // the eighth at 538.
    const double y = kCardsTop + kCardRow * shown++;
    // The inner NumberLine is the tail of the outer one: 5 hits on 8 marks read "5 OF 8". Both
    // temporaries live until the call returns.
    canvas.text(NumberLine("", r->hits(), NumberLine(" OF ", r->markCount)), art::kReadOutFace,
                kInk, left + 4, y, Align::Left);
    if (r->paid > 0) {
      canvas.text(NumberLine("WIN ", static_cast<double>(r->paid)), art::kReadOutFace, kWinInk,
                  left + width - 4, y, Align::Right);
    } else {
      canvas.text("NO WIN", art::kReadOutFace, kInk, left + width - 4, y, Align::Right);
    }
  }
  // Also reached when the history holds nothing but bonus plays.
  if (shown == 0)
    canvas.text("NONE YET", art::kReadOutFace, kInk, middle, kCardsTop, Align::Center);
}

}  // namespace screens
