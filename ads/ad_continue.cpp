/*
 * Draws a captioned button and, when pressed, swaps it for the spinner and sets a timer on the
 * StartRoll object.
 */
#include "ads/ad_continue.h"

#include "ads/ad_spinner.h"
#include "ads/ad_transparent.h"
#include "art/ad_sprites.h"
#include "art/fonts.h"
#include "art/sounds.h"
#include "keno/start_roll.h"
#include "platform/canvas.h"
#include "platform/frames.h"

namespace ads {

namespace {
constexpr double kSpinnerX = 480;
constexpr double kSpinnerY = 320;
}  // namespace

void AdContinue::onCreate() {
  setSprite(art::kAdContinue);
  // Lower layers lie nearer the front, so -7 - 1 = -8 puts the button over the overlay's picture.
  setLayer(AdTransparent::kLayer - 1);
}

void AdContinue::onPress() {
  playSound(art::kMenuSelect);
  remove();
  world().create<AdSpinner>(kSpinnerX, kSpinnerY);
  // Without a StartRoll in the world the spinner still goes up, but no timer is set.
  if (auto* start = world().first<keno::StartRoll>())
    start->setTimer(keno::StartRoll::kInterstitialShow, platform::frames(kInterstitialDelay));
}

void AdContinue::onDraw(platform::Canvas& canvas) {
  const double cx = centreX(), top = y + 17;
  canvas.sprite(sprite(), 0, x, y);
  canvas.text("CONTINUE", art::kButtonFace, platform::Color{0, 0, 0, 160}, cx + 1, top + 1,
              platform::Align::Center);
  canvas.text("CONTINUE", art::kButtonFace, platform::Color{255, 240, 190}, cx, top,
              platform::Align::Center);
}

}  // namespace ads
