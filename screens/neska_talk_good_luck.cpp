/*
 * Plays the greeting clip together with its voice line and, when timer 0 runs out after kSeconds,
 * puts the idle avatar in its place at the shared clip position.
 */
#include "screens/neska_talk_good_luck.h"

#include "art/avatar_sprites.h"
#include "art/sounds.h"
#include "platform/frames.h"
#include "screens/avatar_clips.h"
#include "screens/neska_nuetral.h"

namespace screens {

void NeskaTalkGoodLuck::onCreate() {
  setSprite(art::kNeskaTalkGoodLuckClip);
  animationSpeed = 1.15;
  setLayer(kClipLayer);
  playSound(art::kGoodLuck);
  setTimer(0, platform::frames(kSeconds));
}

void NeskaTalkGoodLuck::onTimer(int timer) {
  if (timer != 0) return;
  remove();
  world().create<NeskaNuetral>(kClipX, kClipY);
}

}  // namespace screens
