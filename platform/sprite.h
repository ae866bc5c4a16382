#pragma once
#include <cstdint>

namespace platform {

// Index into the game's sprite catalogue; -1 draws nothing.
using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

// One sprite of the catalogue: a picture with one or more frames, each frame an
// SVG file "<file>_<frame>.svg" (or "<file>.svg" for a single frame) under
// assets/sprites/. The origin is the point that an object's (x, y) names.
struct SpriteInfo {
  const char* name;
  const char* file;
  int frames;
  int width;
  int height;
  int originX;
  int originY;
};

}  // namespace platform
