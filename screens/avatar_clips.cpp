/*
 * Swaps the animated avatar's clips at a card's start: creates the watching one, then removes the
 * idle ones and, if asked, the frown.
 */
#include "screens/avatar_clips.h"

#include "screens/neska_clips.h"
#include "screens/neska_looking.h"
#include "screens/neska_nuetral.h"
#include "screens/neska_talk_good_luck.h"

namespace screens {

void avatarWatchesTheDraw(platform::World& world, bool stopFrown) {
  world.create<NeskaLooking>(kClipX, kClipY);
  world.removeAll<NeskaNuetral>();
  world.removeAll<NeskaTalkGoodLuck>();
  if (stopFrown) world.removeAll<NeskaFrowning>();
}

}  // namespace screens
