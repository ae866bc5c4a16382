/*
 * Moves the saved look on by one for each unlocked press and saves it at once; frame 1 marks a
 * locked button.
 */
#include "progression/unlock_cycler.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"

namespace progression {

void UnlockCycler::onCreate() {
  setSprite(art::kCycleButton);
  growBox(platform::kFingertip);
  onStep();
}

void UnlockCycler::onStep() { frame = locked() ? 1 : 0; }

void UnlockCycler::onPress() {
  if (locked()) return;
  playSound(art::kMenuSelect);
  int& look = choice();
  look += 1;
  // Look 5 becomes 6 and wraps to 1.
  if (look > kLooks) look = 1;
  saveChoice();
}

}  // namespace progression
