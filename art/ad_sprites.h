#pragma once
#include "art/sprites.h"

// Pictures of the advertisements and the session overlay.
namespace art {

enum AdSprite : platform::SpriteId {
  kAdSpritesEnd = kAdSprites,
};

}  // namespace art
