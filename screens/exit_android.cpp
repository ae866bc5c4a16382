/*
 * Plays the select sound on a press, then ends the game through the world.
 */
#include "screens/exit_android.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"

namespace screens {

void ExitAndroid::onCreate() { setSprite(art::kExitButton); }

void ExitAndroid::onPress() {
  playSound(art::kMenuSelect);
  world().endGame();
}

}  // namespace screens
