/*
 * A press flips the stored choice and saves it; each step derives the frame from lock and choice.
 */
#include "progression/feature_switch.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"

namespace progression {

void FeatureSwitch::onCreate() {
  setSprite(art::kFeatureSwitch);
  growBox(platform::kFingertip);
  // Picks the frame at once, before the first step phase.
  onStep();
}

void FeatureSwitch::onStep() {
  if (locked()) {
    frame = 2;
  } else {
    frame = choice() == 1 ? 1 : 0;
  }
}

void FeatureSwitch::onPress() {
  if (locked()) return;
  playSound(art::kMenuSelect);
  int& on = choice();
  on += 1;
  // From 1, on has just become 2 and wraps to 0.
  if (on > 1) on = 0;
  saveChoice();
}

}  // namespace progression
