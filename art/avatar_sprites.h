#pragma once
#include "art/sprites.h"

// Pictures of the avatar's looks and animated clips.
namespace art {

enum AvatarSprite : platform::SpriteId {
  kAvatarSpritesEnd = kAvatarSprites,
};

}  // namespace art
