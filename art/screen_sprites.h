#pragma once
#include "art/sprites.h"

// Pictures of the title and unlockables screens, the navigation buttons and the wipes.
namespace art {

enum ScreenSprite : platform::SpriteId {
  kScreenSpritesEnd = kScreenSprites,
};

}  // namespace art
