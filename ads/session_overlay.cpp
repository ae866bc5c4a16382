/*
 * Creates the overlay's objects in the world and later removes them by type, so no handles are
 * kept between the two calls.
 */
#include "ads/session_overlay.h"

#include "ads/ad_continue.h"
#include "ads/ad_spinner.h"
#include "ads/ad_transparent.h"

namespace ads {

namespace {
constexpr double kContinueX = 400;
constexpr double kContinueY = 370;
}  // namespace

void showSessionOverlay(platform::World& world) {
  // The figures are drawn at fixed canvas coordinates, so another origin would shift the picture
  // but not them.
  world.create<AdTransparent>(0, 0);
  world.create<AdContinue>(kContinueX, kContinueY);
}

void clearSessionOverlay(platform::World& world) {
  world.removeAll<AdTransparent>();
  world.removeAll<AdSpinner>();
  world.removeAll<AdContinue>();
}

}  // namespace ads
