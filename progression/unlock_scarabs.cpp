/*
 * Draws the default marker after the base button, so that the tile does not cover it.
 */
#include "progression/unlock_scarabs.h"

#include "art/sprites.h"
#include "platform/canvas.h"

namespace progression {

void UnlockScarabsDefault::onDraw(platform::Canvas& canvas) {
  UnlockChooser::onDraw(canvas);
  canvas.sprite(art::kMarkerDefault, 0, x, y);
}

}  // namespace progression
