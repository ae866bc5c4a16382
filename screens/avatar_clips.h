#pragma once
#include "platform/world.h"

namespace screens {

// Where every clip of the animated avatar stands: the game screen's bottom-left
// corner, beside the "HIT" caption.
inline constexpr double kClipX = 5;
inline constexpr double kClipY = 467;
// The clips are drawn over the read-outs and under the wipes.
inline constexpr int kClipLayer = -1;

// A card is starting: the animated avatar turns to watch the draw. The idle
// clips give way; a frown still playing gives way too unless `stopFrown` is
// false (the next automatic card lets it finish).
void avatarWatchesTheDraw(platform::World& world, bool stopFrown);

}  // namespace screens
