#pragma once
#include <array>

#include "platform/canvas.h"
#include "platform/object.h"

namespace screens {

// The wipes draw one picture, a curtain, that slides a little further each
// frame: in from the left over the screen being left, then on out to the right
// over the screen reached. Its left edge (the pillar at its leading side
// excluded) stands at these x positions, frame by frame.
using CurtainPath = std::array<int, 10>;
inline constexpr CurtainPath kCurtainClosing{-972, -896, -784, -648, -500,
                                             -352, -216, -104, -28,  0};
inline constexpr CurtainPath kCurtainOpening{0, 28, 104, 216, 352, 500, 648, 784, 896, 972};

// Draws `wipe`'s curtain where `path` has it at the wipe's current frame.
inline void drawCurtain(platform::Canvas& canvas, const platform::Object& wipe,
                        const CurtainPath& path) {
  const int count = static_cast<int>(path.size());
  const int index = ((static_cast<int>(wipe.frame) % count) + count) % count;
  canvas.sprite(wipe.sprite(), index, wipe.x + path[static_cast<std::size_t>(index)], wipe.y,
                wipe.alpha);
}

}  // namespace screens
