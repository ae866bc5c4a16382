#include "screens/neska_nuetral.h"

#include "art/avatar_sprites.h"
#include "art/sounds.h"
#include "platform/frames.h"
#include "screens/avatar_clips.h"
#include "screens/neska_clips.h"
#include "screens/neska_looking.h"

namespace screens {

void NeskaNuetral::onCreate() {
  setSprite(art::kNeskaNuetralClip);
  animationSpeed = 0.5;
  setLayer(kClipLayer);
  setTimer(0, platform::frames(kPatienceSeconds));
}

// A card in play keeps her idle until a card starter removes her; the wait is
// not started again.
void NeskaNuetral::onTimer(int timer) {
  if (timer != 0 || gs().ispicking != 0) return;
  playSound(art::kWaiting);
  world().create<NeskaWaiting>(kClipX, kClipY);
  remove();
}

// A reaction that ends while she watches a later card leaves an idle clip
// behind; it stays out of sight so the watching clip is the one on show.
void NeskaNuetral::onDraw(platform::Canvas& canvas) {
  if (!world().exists<NeskaLooking>()) Object::onDraw(canvas);
}

}  // namespace screens
