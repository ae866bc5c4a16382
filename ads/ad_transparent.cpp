#include "ads/ad_transparent.h"

#include <cstdio>

#include "ads/ad_spinner.h"
#include "art/ad_sprites.h"
#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/number_format.h"

namespace ads {

namespace {

using platform::Align;

constexpr double kCentreX = 480;
constexpr double kHeadingY = 230;
constexpr double kMoneyY = 280;
constexpr double kPercentY = 310;
constexpr platform::FontId kFace = art::kPromptFace;
constexpr platform::Color kOrange{255, 165, 0};

// A line of text and numbers in a fixed buffer, so drawing never allocates.
class Line {
 public:
  Line& text(std::string_view t) {
    append(t);
    return *this;
  }
  Line& number(double value) {
    append(platform::screenNumber(value));
    return *this;
  }
  operator std::string_view() const { return {buf_, len_}; }

 private:
  void append(std::string_view t) {
    const std::size_t room = sizeof buf_ - len_;
    const std::size_t n = t.size() < room ? t.size() : room;
    t.copy(buf_ + len_, n);
    len_ += n;
  }
  char buf_[96];
  std::size_t len_ = 0;
};

}  // namespace

double AdTransparent::paybackPercent(double won, double wagered) {
  return wagered > 0 ? won / wagered * 100 : 0;
}

void AdTransparent::onCreate() {
  setSprite(art::kAdOverlay);
  setLayer(kLayer);
}

// The percentage is worked out afresh every frame the figures are up, in the
// step so that a run that draws nothing keeps the same state.
void AdTransparent::onStep() {
  if (world().exists<AdSpinner>()) return;
  gs().sessionpercent = paybackPercent(gs().sessionmoney, gs().sessionwagered);
}

void AdTransparent::onDraw(platform::Canvas& canvas) {
  canvas.sprite(sprite(), 0, x, y);
  if (!world().exists<AdSpinner>()) drawFigures(canvas);
}

void AdTransparent::drawFigures(platform::Canvas& canvas) const {
  const state::GameState& s = gs();
  canvas.text("CURRENT SESSION", kFace, kOrange, kCentreX, kHeadingY, Align::Center);
  canvas.text(
      Line().text("WAGERED: $").number(s.sessionwagered).text("     WON: $").number(s.sessionmoney),
      kFace, platform::colors::kWhite, kCentreX, kMoneyY, Align::Center);
  canvas.text(Line()
                  .text("PAYBACK PERCENTAGE: ")
                  .number(paybackPercent(s.sessionmoney, s.sessionwagered))
                  .text("%"),
              kFace, platform::colors::kYellow, kCentreX, kPercentY, Align::Center);
}

}  // namespace ads
