#include "screens/stats_back_button.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "screens/controller_stats.h"
#include "screens/transitions_out.h"

namespace screens {

// The unlockables screen's back picture, in its way to the title screen.
void StatsBackButton::onCreate() {
  setSprite(art::kReturnButton);
  frame = 0;
}

void StatsBackButton::onPress() {
  if (world().exists<TransitionsOut>()) return;
  playSound(art::kMenuSelect);
  leaveStats(world(), gs());
}

}  // namespace screens
