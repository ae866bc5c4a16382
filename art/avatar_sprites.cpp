#include "art/avatar_sprites.h"

#include <array>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in avatar_sprites.h, the first at kAvatarSprites.
const std::array<platform::SpriteInfo, 0> kPart{};
}  // namespace

std::span<const platform::SpriteInfo> avatarSprites() { return kPart; }

}  // namespace art
