/*
 * Sets up a spinning picture in front of the overlay.
 */
#include "ads/ad_spinner.h"

#include "ads/ad_transparent.h"
#include "art/ad_sprites.h"

namespace ads {

namespace {
constexpr double kTurnsPerSecond = 1.25;
}  // namespace

void AdSpinner::onCreate() {
  setSprite(art::kAdSpinner);
  setLayer(AdTransparent::kLayer - 1);
  // At 60 steps a second, 12 frames would give 0.25 a step.
  animationSpeed = kTurnsPerSecond * frameCount() / 60.0;
}

}  // namespace ads
