/*
 * Draws the title screen's UNLOCKABLES button and, on a press, starts the wipe-out that moves to
 * that screen when it ends.
 */
#include "screens/unlockables.h"

#include "art/fonts.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "screens/transitions_out.h"

namespace screens {

void Unlockables::onCreate() { setSprite(art::kUnlockablesButton); }

void Unlockables::onPress() {
  // A second press during the wipe would start another one over it.
  if (world().exists<TransitionsOut>()) return;
  playSound(art::kMenuSelect);
  gs().comingfromhome = 1;
  // Without a call to leadTo, the wipe takes its default way from the title screen.
  world().create<TransitionsOut>(0, 0);
}

void Unlockables::onDraw(platform::Canvas& canvas) {
  Object::onDraw(canvas);
  canvas.text("UNLOCKABLES", art::kButtonFace, platform::Color{0, 0, 0, 160}, x + 13, y - 13,
              platform::Align::Center);
  canvas.text("UNLOCKABLES", art::kButtonFace, platform::Color{255, 240, 190}, x + 12, y - 14,
              platform::Align::Center);
}

}  // namespace screens
