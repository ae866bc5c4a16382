/*
 * A derived clip calls start from its onCreate; when the animation ends, the idle avatar replaces
 * it.
 */
#include "screens/one_shot_clip.h"

#include "screens/avatar_clips.h"
#include "screens/neska_nuetral.h"

namespace screens {

void OneShotClip::start(platform::SpriteId clip, double speed) {
  setSprite(clip);
  animationSpeed = speed;
  setLayer(kClipLayer);
}

void OneShotClip::onAnimationEnd() {
  world().create<NeskaNuetral>(kClipX, kClipY);
  remove();
}

}  // namespace screens
