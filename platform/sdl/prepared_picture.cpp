/*
 * Turns a rasterised surface into pixels ready for a texture: it brings them to one 32-bit format,
 * finds the box that shows by scanning alpha, then copies that box or keeps the whole surface. The
 * helpers read each pixel as a 32-bit word with alpha on top, so the conversion has to come first.
 * A missing or unconvertible surface returns with drawn false; a fully transparent one returns
 * with drawn true and no pixels.
 */
#include "platform/sdl/prepared_picture.h"

#include <algorithm>

namespace platform {

namespace {

const Uint32* rowOf(const SDL_Surface& picture, int y) {
  // The pitch counts bytes and may include padding, so the step is made before the cast.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
}

Uint32 alphaOf(Uint32 argb) { return argb >> 24; }

bool everyPixelOpaque(const SDL_Surface& picture) {
  for (int y = 0; y < picture.h; ++y) {
    const Uint32* row = rowOf(picture, y);
    for (int x = 0; x < picture.w; ++x) {
      if (alphaOf(row[x]) != SDL_ALPHA_OPAQUE) return false;
    }
  }
  return true;
}

// The smallest box holding every pixel that is not fully transparent, with the
// margin described above; empty when no pixel shows.
SDL_Rect shownPart(const SDL_Surface& picture) {
  // The box starts inside out, so the first pixel that shows sets every side, and right stays -1
  // if none does.
  int left = picture.w, right = -1, top = picture.h, bottom = -1;
  for (int y = 0; y < picture.h; ++y) {
    const Uint32* row = rowOf(picture, y);
    for (int x = 0; x < picture.w; ++x) {
      if (alphaOf(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  left = std::max(0, left - 1);
  top = std::max(0, top - 1);
  right = std::min(picture.w - 1, right + 1);
  bottom = std::min(picture.h - 1, bottom + 1);
  // Both ends are inclusive: columns 10 to 19 showing widen to 9 to 20, a width of 12.
  return {left, top, right - left + 1, bottom - top + 1};
}

SdlPtr<SDL_Surface> copyOfPart(SDL_Surface& picture, const SDL_Rect& part) {
  SdlPtr<SDL_Surface> copy(
      SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, kPictureFormat));
  if (!copy) return nullptr;
  // Blending onto the new, transparent surface would darken half-transparent pixels; this copies
  // colour and alpha unchanged.
  SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
  SDL_Rect source = part;
  if (SDL_BlitSurface(&picture, &source, copy.get(), nullptr) != 0) return nullptr;
  return copy;
}

}  // namespace

PreparedPicture preparePicture(SdlPtr<SDL_Surface> whole) {
  PreparedPicture prepared;
  if (!whole) return prepared;
  if (whole->format->format != kPictureFormat) {
    whole.reset(SDL_ConvertSurfaceFormat(whole.get(), kPictureFormat, 0));
    if (!whole) return prepared;
  }
  prepared.drawn = true;
  prepared.width = whole->w;
  prepared.height = whole->h;
  prepared.kept = shownPart(*whole);
  if (prepared.kept.w == 0) return prepared;  // a picture with nothing on it draws nothing
  // Worth a copy only where it spares a good part of the texture's memory.
  constexpr double kKeepWholeAbove = 0.9;
  // In a 100 x 100 picture, a 95 x 95 box is 0.9025 and stays whole, while 94 x 94 is 0.8836 and
  // is trimmed.
  const double share = static_cast<double>(prepared.kept.w) * prepared.kept.h /
                       (static_cast<double>(whole->w) * whole->h);
  const bool isWhole = share > kKeepWholeAbove;
  if (!isWhole) {
    // If the copy fails, the whole picture is used instead. A trimmed one leaves opaque false,
    // since what was cut off is transparent.
    if (auto part = copyOfPart(*whole, prepared.kept)) {
      prepared.pixels = std::move(part);
      return prepared;
    }
  }
  prepared.kept = {0, 0, whole->w, whole->h};
  prepared.opaque = everyPixelOpaque(*whole);
  prepared.pixels = std::move(whole);
  return prepared;
}

}  // namespace platform
