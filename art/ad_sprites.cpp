#include "art/ad_sprites.h"

#include <array>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in ad_sprites.h, the first at kAdSprites.
const std::array<platform::SpriteInfo, 0> kPart{};
}  // namespace

std::span<const platform::SpriteInfo> adSprites() { return kPart; }

}  // namespace art
