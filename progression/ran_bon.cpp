/*
 * Sets up the picture through its base, then adds a help button whether or not the item is locked.
 */
#include "progression/ran_bon.h"

#include "art/screen_sprites.h"
#include "progression/help_panels.h"
#include "progression/unlock_levels.h"

namespace progression {

RanBon::RanBon() : UnlockPreview({art::kRandomBonusIcon, kRandomBonusesLevel, -10, 47}) {}

void RanBon::onCreate() {
  UnlockPreview::onCreate();
  world().create<ShowTinyHelp>(x + 60, y + 10);
}

}  // namespace progression
