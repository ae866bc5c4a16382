#include "screens/stats_button.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "screens/screens.h"
#include "screens/transitions_out.h"

namespace screens {

void StatsButton::onCreate() { setSprite(art::kStatsButton); }

// Refused while a wipe-out runs, as the other ways off the title screen are.
void StatsButton::onPress() {
  if (world().exists<TransitionsOut>()) return;
  playSound(art::kMenuSelect);
  world().create<TransitionsOut>(0, 0).leadTo(kStatsRoom);
}

}  // namespace screens
