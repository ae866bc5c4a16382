/*
 * Gives a part its sprite, frame and layer, then draws it with one scale for both axes.
 */
#include "screens/avatar_part.h"

#include "platform/canvas.h"

namespace screens {

void AvatarPart::show(platform::SpriteId look, int lookFrame, int layer) {
  setSprite(look);
  frame = lookFrame;
  setLayer(layer);
}

void AvatarPart::onDraw(platform::Canvas& canvas) {
  canvas.sprite(sprite(), static_cast<int>(frame), x, y, alpha, scale_, scale_);
}

}  // namespace screens
