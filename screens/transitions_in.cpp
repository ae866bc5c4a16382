#include "screens/transitions_in.h"

#include "art/screen_sprites.h"
#include "screens/controller.h"
#include "screens/wipe_curtain.h"

namespace screens {

void TransitionsIn::onCreate() {
  setSprite(art::kWipeIn);
  setLayer(-10);
  animationSpeed = 0.5;
}

// On the unlockables screen comingfromhome stays 1, which sends its way back
// to the title screen. The open curtain is not drawn again until the next
// change of screen, so its picture (a full stage and more) can go now.
void TransitionsIn::onAnimationEnd() {
  if (world().exists<Controller>()) gs().comingfromhome = 0;
  world().momentEnded();
  remove();
}

void TransitionsIn::onDraw(platform::Canvas& canvas) {
  drawCurtain(canvas, *this, kCurtainOpening);
}

}  // namespace screens
