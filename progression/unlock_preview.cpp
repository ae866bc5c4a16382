/*
 * Fixes sprite, layer and lock badge once at creation, then draws whichever picture shownPicture()
 * names.
 */
#include "progression/unlock_preview.h"

#include "platform/canvas.h"
#include "progression/its_locked.h"

namespace progression {

void UnlockPreview::onCreate() {
  setSprite(look_.sprite);
  setLayer(look_.layer);
  // Reaching the level exactly is enough: an item of level 250 is badged at 249, not at 250.
  if (gs().level < look_.level)
    world().create<progression::ItsLocked>(x + look_.badgeDx, y + look_.badgeDy);
}

void UnlockPreview::onDraw(platform::Canvas& canvas) {
  const platform::SpriteId picture = shownPicture();
  if (picture == platform::kNoSprite) return;
  canvas.sprite(picture, static_cast<int>(frame), x + pictureDx_, y + pictureDy_, alpha, scale_,
                scale_);
}

}  // namespace progression
