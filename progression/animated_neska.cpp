/*
 * Shows the animated avatar's picture, playing at 0.2, and puts the help button 60 right and 10
 * down from it.
 */
#include "progression/animated_neska.h"

#include "art/screen_sprites.h"
#include "progression/help_panels.h"
#include "progression/unlock_levels.h"

namespace progression {

AnimatedNeska::AnimatedNeska()
    : UnlockPreview({art::kAnimatedNeskaIcon, kAnimatedNeskaLevel, -10, 47}) {}

void AnimatedNeska::onCreate() {
  UnlockPreview::onCreate();
  animationSpeed = 0.2;
  world().create<ShowTinyHelpAC>(x + 60, y + 10);
}

}  // namespace progression
