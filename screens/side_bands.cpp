/*
 * Fills the room the window leaves round the stage, measured in stage coordinates, so the left and
 * top bands lie at negative positions. The band sizes are asked of the canvas at each draw. A band
 * with room gets its backdrop first, then a rule along the stage's edge, and at the sides a
 * read-out on top.
 */
#include "screens/side_bands.h"

#include "art/sprites.h"
#include "platform/canvas.h"
#include "platform/world.h"
#include "screens/ball_rail.h"
#include "screens/player_band.h"

namespace screens {

namespace {
constexpr double kStageWidth = platform::World::kWidth, kStageHeight = platform::World::kHeight;
constexpr platform::Color kRule{212, 160, 23};
constexpr double kRuleWidth = 2;
// Room kept clear between a band's edges and what it shows.
constexpr double kMargin = 10;

// Stretched across but not down: a band 120 wide gives a scale of 0.5.
void backdropBeside(platform::Canvas& canvas, double left, double width) {
  canvas.sprite(art::kBandSide, 0, left, 0, 1.0, width / 240, 1.0);
}

void backdropAcross(platform::Canvas& canvas, double top, double height) {
  canvas.sprite(art::kBandAcross, 0, 0, top, 1.0, 1.0, height / 160);
}
}  // namespace

void SideBands::onDraw(platform::Canvas& canvas) {
  const platform::Bands bands = canvas.bands();
  if (!bands.any()) return;
  canvas.drawIn(platform::Region::Bands);
  if (bands.left > 0) {
    backdropBeside(canvas, -bands.left, bands.left);
    canvas.rect(-kRuleWidth, 0, 0, kStageHeight, kRule);
    // A left band of 150 puts the rail at -140 with a width of 130.
    BallRail(gs(), game().history).draw(canvas, -bands.left + kMargin, bands.left - 2 * kMargin);
  }
  if (bands.right > 0) {
    backdropBeside(canvas, kStageWidth, bands.right);
    canvas.rect(kStageWidth, 0, kStageWidth + kRuleWidth, kStageHeight, kRule);
    PlayerBand(gs(), game().history).draw(canvas, kStageWidth + kMargin, bands.right - 2 * kMargin);
  }
  if (bands.top > 0) {
    backdropAcross(canvas, -bands.top, bands.top);
    canvas.rect(0, -kRuleWidth, kStageWidth, 0, kRule);
  }
  if (bands.bottom > 0) {
    backdropAcross(canvas, kStageHeight, bands.bottom);
    canvas.rect(0, kStageHeight, kStageWidth, kStageHeight + kRuleWidth, kRule);
  }
  // Drawing was switched to the bands above; this puts it back on the stage.
  canvas.drawIn(platform::Region::Stage);
}

}  // namespace screens
