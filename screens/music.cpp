#include "screens/music.h"

#include "ads/ad_transparent.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"

namespace screens {

void Music::onCreate() {
  setSprite(art::kMusicSwitch);
  onStep();
}

void Music::onStep() { frame = gs().music == 2 ? 1 : 0; }

void Music::onPress() {
  if (world().count<ads::AdTransparent>() == 1) return;
  state::GameState& s = gs();
  const bool turningOn = s.music == 2;
  s.music = turningOn ? 1 : 2;
  // The switch clicks only as sound comes back; switched off, it is silent.
  if (turningOn) playSound(art::kMenuSelect);
  game().save.save(s, {state::SaveKey::music});
}

}  // namespace screens
