/*
 * On a press, leaves the game screen for the unlockables screen, unless leavingGameScreenRefused
 * holds it back, and then no sound plays either.
 */
#include "screens/unlockables_key.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "screens/home_button.h"
#include "screens/screens.h"

namespace screens {

void UnlockablesKey::onCreate() { setSprite(art::kUnlockablesKey); }

void UnlockablesKey::onPress() {
  if (leavingGameScreenRefused(world(), gs())) return;
  playSound(art::kMenuSelect);
  leaveGameScreen(game(), kUnlockablesRoom);
}

}  // namespace screens
