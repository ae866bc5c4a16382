#include "screens/play.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "screens/screens.h"

namespace screens {

void Play::onCreate() {
  setSprite(art::kPlay);
  animationSpeed = 0.05;
}

void Play::onPress() {
  if (gs().music == 1) {
    game().audio.fade(art::kEgyptianMusic1, 0, 3);
    playSound(art::kMenuSelect);
  }
  world().goTo(kClassicRoom);
}

}  // namespace screens
