#pragma once
#include "platform/world.h"

namespace screens {

// A card is starting: the animated avatar turns to watch the draw. The idle
// clips give way; a frown still playing gives way too unless `stopFrown` is
// false (the next automatic card lets it finish).
void avatarWatchesTheDraw(platform::World& world, bool stopFrown);

}  // namespace screens
