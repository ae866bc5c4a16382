#pragma once
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform {

// The frame's own format: a picture in it is blended or copied onto the frame
// by the software renderer's fast paths, with no conversion of each pixel.
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

// A rasterised picture made ready to become a texture: only the part of it that
// shows is kept, and whether that part is opaque is known, so drawing it can
// copy instead of blending. Made on any thread.
struct PreparedPicture {
  bool drawn = false;      // false: its SVG could not be read or drawn
  bool fromCache = false;  // read back from the art cache, not rasterised
  bool cached = false;     // the art cache holds it (read from it or stored in it)
  std::string cacheKey;    // its entry's name there, when it is cached
  int width = 0;           // the whole picture, in pixels
  int height = 0;
  // Where `pixels` sits in the whole picture; empty when nothing shows.
  SDL_Rect kept{0, 0, 0, 0};
  bool opaque = false;  // every pixel of the whole picture fully opaque
  // What holds the memory of `pixels` when they are the rasterised picture's
  // own, turned to kPictureFormat where they lie; else null.
  SdlPtr<SDL_Surface> pixelsHeldBy;
  SdlPtr<SDL_Surface> pixels;  // the kept part, in kPictureFormat; null when nothing shows
  // Or the kept part still as the art cache stores it (ArtCache::unpack), to
  // be unpacked straight into its texture: a large picture read back is then
  // never held twice, as a surface and as the texture made from it.
  std::vector<char> packed;

  // Bytes the kept pixels take as a texture.
  long long bytes() const { return 4LL * kept.w * kept.h; }
};

// Trims `whole` to the part that shows, one transparent pixel wider on each
// side where it has one (so filtering at the edge blends into nothing as the
// whole picture would), unless that spares under a tenth of it. A picture
// kept whole is turned to kPictureFormat in its own memory, never copied.
PreparedPicture preparePicture(SdlPtr<SDL_Surface> whole);

}  // namespace platform
