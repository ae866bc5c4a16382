#include "screens/play.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "screens/controller.h"
#include "screens/screens.h"
#include "screens/transitions_out.h"

namespace screens {

void Play::onCreate() {
  setSprite(art::kPlay);
  animationSpeed = 0.05;
}

void Play::onPress() {
  if (world().exists<TransitionsOut>()) return;  // already on the way to the unlockables
  if (gs().music == 1) {
    game().audio.fade(art::kEgyptianMusic1, 0, 3);
    playSound(art::kMenuSelect);
  }
  letTitleMusicGo(game());  // still sounding, it plays on into the game screen
  world().goTo(kClassicRoom);
}

}  // namespace screens
