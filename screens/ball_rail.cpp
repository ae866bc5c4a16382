/*
 * Copies one card's balls, with a flag for those the player marked, and paints them as a strip of
 * numbered balls. The constructor does the reading: from the game state when its first ball slot
 * is filled, else from the latest card in the history. Drawing then works from that copy alone, so
 * a later ball shows only in a newly built BallRail.
 */
#include "screens/ball_rail.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "art/fonts.h"
#include "art/sprites.h"
#include "keno/card_layout.h"

namespace screens {

namespace {
constexpr platform::Color kHeading{245, 215, 110};
constexpr platform::Color kBallInk{11, 31, 77};
constexpr platform::Color kMarkedGlow{255, 213, 74};
constexpr platform::Color kNewestRing{255, 255, 255};
constexpr double kHeadingY = 14;
constexpr double kFirstRow = 56;         // the first ball's centre
constexpr double kLastRow = 612;         // the last row's centre
constexpr double kTwoColumnsFrom = 120;  // band width
constexpr double kBallArt = 60;          // the ball picture's size
}  // namespace

BallRail::BallRail(const state::GameState& gs, const state::CardHistory& history) {
  const bool onCard = gs.z[1] != 0;
  if (onCard) {
    drawing_ = gs.ispicking == 1 && gs.marked >= 1 && gs.marked <= keno::kBalls;
    // While balls fall the counter sets the length, so marked at 7 gives 7 balls. Picking with the
    // counter outside 1 to kBalls gives none, and a card no longer picking gives all of them.
    count_ = drawing_ ? gs.marked : (gs.ispicking == 1 ? 0 : keno::kBalls);
    for (int i = 0; i < count_; ++i) {
      const int ball = gs.z[i + 1];
      balls_[static_cast<std::size_t>(i)] = ball;
      // The range test must come first, because ball indexes gs.n.
      marked_[static_cast<std::size_t>(i)] =
          ball >= 1 && ball <= keno::kSpots && state::isMarked(gs.n[ball]);
    }
    return;
  }
  const auto& records = history.records();
  const auto last = std::find_if(records.rbegin(), records.rend(),
                                 [](const state::PlayRecord& r) { return r.isCard(); });
  if (last == records.rend()) return;
  count_ = keno::kBalls;
  for (int i = 0; i < count_; ++i) {
    const int ball = last->drawn[static_cast<std::size_t>(i)];
    balls_[static_cast<std::size_t>(i)] = ball;
    // Slots past markCount are not marks, so the search is kept to the first markCount.
    const auto marks = std::span(last->marks).first(static_cast<std::size_t>(last->markCount));
    marked_[static_cast<std::size_t>(i)] =
        std::find(marks.begin(), marks.end(), ball) != marks.end();
  }
}

void BallRail::draw(platform::Canvas& canvas, double left, double width) const {
  const double middle = left + width / 2;
  canvas.text(width >= kTwoColumnsFrom ? "BALLS DRAWN" : "BALLS", art::kReadOutFace, kHeading,
              middle, kHeadingY, platform::Align::Center);
  const int columns = width >= kTwoColumnsFrom ? 2 : 1;
  const int rows = keno::kBalls / columns;
  const double pitch = (kLastRow - kFirstRow) / (rows - 1);
  // The smaller of row pitch and column width limits the ball, less a tenth as a gap. A band 120
  // wide has 10 rows about 61.8 apart and columns of 60, giving balls 54 across; one 60 wide has
  // 20 rows about 29.3 apart, giving about 26.3.
  const double across = std::min(pitch, width / columns) * 0.9;
  for (int i = 0; i < count_; ++i) {
    const int column = i / rows, row = i % rows;
    const double x = left + width / columns * (column + 0.5);
    drawBall(canvas, i, x, kFirstRow + pitch * row, across);
  }
}

void BallRail::drawBall(platform::Canvas& canvas, int i, double x, double y, double across) const {
  const double r = across / 2;
  // The newest ring reaches 4 pixels past the ball and the gold 2, so it must be drawn first for
  // both to show on a marked newest ball.
  if (drawing_ && i == count_ - 1)
    canvas.ellipse(x - r - 4, y - r - 4, x + r + 4, y + r + 4, kNewestRing);
  if (marked_[static_cast<std::size_t>(i)]) {
    canvas.ellipse(x - r - 2, y - r - 2, x + r + 2, y + r + 2, kMarkedGlow);
  }
  const double scale = across / kBallArt;
  canvas.sprite(art::kBallCallout, 0, x, y, 1.0, scale, scale);
  char number[4];
  const int len = std::snprintf(number, sizeof number, "%d", ball(i));
  // The spots' figures are 20 pixels tall: they fit a ball from 26 across.
  canvas.text({number, static_cast<std::size_t>(len)}, art::kSpotFace, kBallInk, x, y - 11,
              platform::Align::Center);
}

}  // namespace screens
