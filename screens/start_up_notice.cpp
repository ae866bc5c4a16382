/*
 * Draws the text of game().startUpNotice until its timer runs out, then clears the text and
 * removes itself.
 */
#include "screens/start_up_notice.h"

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/frames.h"

namespace screens {

namespace {
constexpr int kGone = 0;
constexpr double kCentreX = 480;
constexpr double kTop = 612;
constexpr int kFrontLayer = -5;
}  // namespace

void StartUpNotice::onCreate() {
  setLayer(kFrontLayer);
  setTimer(kGone, platform::frames(kShownSeconds));
}

void StartUpNotice::onTimer(int timer) {
  if (timer != kGone) return;
  // The text outlives this object in the game state, so it is emptied here as well.
  game().startUpNotice.clear();
  remove();
}

void StartUpNotice::onDraw(platform::Canvas& canvas) {
  const std::string& line = game().startUpNotice;
  // The black copy, offset by 2 each way, goes first so the yellow line lies over its shadow.
  canvas.text(line, art::kCaptionFace, platform::colors::kBlack, kCentreX + 2, kTop + 2,
              platform::Align::Center);
  canvas.text(line, art::kCaptionFace, platform::colors::kYellow, kCentreX, kTop,
              platform::Align::Center);
}

}  // namespace screens
