#include "art/ad_sprites.h"

#include <array>

namespace art {

namespace {
// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in ad_sprites.h, the first at kAdSprites.
constexpr std::array<platform::SpriteInfo, kAdSpritesEnd - kAdSprites> kPart{{
    {"AdOverlay", "ad_overlay", 1, 960, 640, 0, 0},
    {"AdContinue", "ad_continue", 1, 160, 60, 0, 0},
    {"AdSpinner", "ad_spinner", 8, 64, 64, 32, 32},
    {"AdBanner", "ad_banner", 3, 468, 60, 0, 0},
    {"AdHouse", "ad_house", 3, 960, 640, 0, 0},
    {"AdClose", "ad_close", 2, 56, 56, 28, 28},
}};
}  // namespace

std::span<const platform::SpriteInfo> adSprites() { return kPart; }

}  // namespace art
