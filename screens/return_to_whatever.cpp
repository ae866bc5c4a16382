#include "screens/return_to_whatever.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "screens/screens.h"
#include "screens/transitions_out.h"

namespace screens {

bool leavingUnlockablesRefused(const platform::World& world) {
  return world.exists<TransitionsOut>();
}

// Back to the title screen the panels close when the wipe-out ends.
void leaveUnlockables(platform::World& world, state::GameState& s) {
  if (s.comingfromhome == 1) {
    s.comingfromhome = 2;
    world.create<TransitionsOut>(0, 0);
    return;
  }
  s.showinginfo = 0;
  s.showinginfo2 = 0;
  s.showinginfo3 = 0;
  world.goTo(kClassicRoom);
}

// The picture tells where the button leads, and keeps it for the visit.
void ReturnToWhatever::onCreate() {
  setSprite(art::kReturnButton);
  frame = gs().comingfromhome == 1 ? 0 : 1;
}

void ReturnToWhatever::onPress() {
  if (leavingUnlockablesRefused(world())) return;
  playSound(art::kMenuSelect);
  leaveUnlockables(world(), gs());
}

}  // namespace screens
