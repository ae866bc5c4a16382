#include "keno/auto_stop_notice.h"

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/frames.h"

namespace keno {

namespace {
// As high as the band between the card's two blocks, so that no spot is covered.
constexpr double kHalfWidth = 230;
constexpr double kHalfHeight = 14;
// The line is drawn this far above the plate's middle so that its capitals are
// centred on it.
constexpr double kTextRise = 11;
constexpr platform::Color kPlate{11, 31, 77, 235};
constexpr platform::Color kRim{212, 160, 23};
constexpr platform::Color kGold{255, 236, 150};
}  // namespace

void AutoStopNotice::onCreate() {
  setLayer(-4);
  setTimer(0, platform::frames(kShowSeconds));
}

void AutoStopNotice::onTimer(int) { remove(); }

void AutoStopNotice::onDraw(platform::Canvas& canvas) {
  canvas.rect(x - kHalfWidth - 3, y - kHalfHeight - 3, x + kHalfWidth + 3, y + kHalfHeight + 3,
              kRim);
  canvas.rect(x - kHalfWidth, y - kHalfHeight, x + kHalfWidth, y + kHalfHeight, kPlate);
  canvas.text(reason_, art::kCaptionFace, platform::colors::kBlack, x + 2, y - kTextRise + 2,
              platform::Align::Center);
  canvas.text(reason_, art::kCaptionFace, kGold, x, y - kTextRise, platform::Align::Center);
}

}  // namespace keno
