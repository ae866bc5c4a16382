#include "keno/crown.h"

#include "art/sprites.h"
#include "keno/card_layout.h"
#include "platform/canvas.h"

namespace keno {

namespace {
// In front of the spots, which the bonus round makes anew after the markers,
// and behind the doors and the banners.
constexpr int kCrownLayer = -1;
// The look sits in the spot's top-right corner at this size, so the number stays clear.
constexpr double kBadgeScale = 0.55;
constexpr double kBadgeDx = 24, kBadgeDy = -17;
}  // namespace

void Crown::onCreate() {
  const platform::SpriteId look = game().markerLook;
  setSprite(look == platform::kNoSprite ? art::kMarkerDefault : look);
  setLayer(kCrownLayer);
}

void Crown::onDraw(platform::Canvas& canvas) {
  if (x == kLastNumberLegend.x && y == kLastNumberLegend.y) {
    canvas.sprite(sprite(), 0, x, y);
    return;
  }
  canvas.sprite(art::kMarkerRing, 0, x, y);
  canvas.sprite(art::kMarkerBadge, 0, x + kBadgeDx, y + kBadgeDy);
  canvas.sprite(sprite(), 0, x + kBadgeDx, y + kBadgeDy, 1.0, kBadgeScale, kBadgeScale);
}

}  // namespace keno
