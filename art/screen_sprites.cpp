#include "art/screen_sprites.h"

#include <array>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in screen_sprites.h, the first at kScreenSprites.
const std::array<platform::SpriteInfo, 0> kPart{};
}  // namespace

std::span<const platform::SpriteInfo> screenSprites() { return kPart; }

}  // namespace art
