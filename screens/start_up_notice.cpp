/*
 * Draws the game's start-up notice as centred lines and takes it down when its time is over.
 * Creation starts the timer, and its end clears the text and removes the object.
 */
#include "screens/start_up_notice.h"

#include <algorithm>
#include <string_view>

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/frames.h"

namespace screens {

namespace {
constexpr int kGone = 0;
constexpr double kCentreX = 480;
constexpr double kTop = 612;
constexpr double kLineSpacing = 30;  // the caption face is 26 pixels high
constexpr int kFrontLayer = -5;
}  // namespace

void StartUpNotice::onCreate() {
  setLayer(kFrontLayer);
  setTimer(kGone, platform::frames(kShownSeconds));
}

void StartUpNotice::onTimer(int timer) {
  if (timer != kGone) return;
  // The text belongs to the game, so removing this object alone would leave it for a later one to
  // show.
  game().startUpNotice.clear();
  remove();
}

// The last line sits at kTop; earlier ones stack above it.
void StartUpNotice::onDraw(platform::Canvas& canvas) {
  const std::string_view notice = game().startUpNotice;
  const auto lines = static_cast<double>(std::count(notice.begin(), notice.end(), '\n') + 1);
  // Two lines start at 582 and 612.
  double top = kTop - (lines - 1) * kLineSpacing;
  // An empty last line is walked too, matching the count above; after the last line, start passes
  // the size and ends the loop.
  for (std::size_t start = 0; start <= notice.size(); top += kLineSpacing) {
    const std::size_t end = std::min(notice.find('\n', start), notice.size());
    const std::string_view line = notice.substr(start, end - start);
    canvas.text(line, art::kCaptionFace, platform::colors::kBlack, kCentreX + 2, top + 2,
                platform::Align::Center);
    canvas.text(line, art::kCaptionFace, platform::colors::kYellow, kCentreX, top,
                platform::Align::Center);
    start = end + 1;
  }
}

}  // namespace screens
