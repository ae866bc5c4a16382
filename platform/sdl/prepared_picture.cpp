#include "platform/sdl/prepared_picture.h"

#include <algorithm>

namespace platform {

namespace {

Uint32* rowOf(const SDL_Surface& picture, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture.pixels) + y * picture.pitch);
}

// A pixel's alpha in the picture's own format (every 32-bit one keeps it in
// a byte of its own), so the picture is measured before it is converted.
struct AlphaOf {
  Uint32 mask, shift;
  explicit AlphaOf(const SDL_PixelFormat& format) : mask(format.Amask), shift(format.Ashift) {}
  Uint32 operator()(Uint32 pixel) const {
    return mask ? (pixel & mask) >> shift : SDL_ALPHA_OPAQUE;
  }
};

bool everyPixelOpaque(const SDL_Surface& picture) {
  const AlphaOf alphaOf(*picture.format);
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
  const AlphaOf alphaOf(*picture.format);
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
  return {left, top, right - left + 1, bottom - top + 1};
}

// The blit converts as it copies, so a trimmed picture is never converted whole first.
SdlPtr<SDL_Surface> copyOfPart(SDL_Surface& picture, const SDL_Rect& part) {
  SdlPtr<SDL_Surface> copy(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, kPictureFormat));
  if (!copy) return nullptr;
  SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
  SDL_Rect source = part;
  if (SDL_BlitSurface(&picture, &source, copy.get(), nullptr) != 0) return nullptr;
  return copy;
}

// SDL_image's SVG loader gives bytes R, G, B, A: swapping red and blue in
// each word gives the frame's A, R, G, B.
void swapRedAndBlue(SDL_Surface& picture) {
  for (int y = 0; y < picture.h; ++y) {
    Uint32* row = rowOf(picture, y);
    for (int x = 0; x < picture.w; ++x) {
      const Uint32 p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0x00FF0000u) >> 16) | ((p & 0x000000FFu) << 16);
    }
  }
}

// `whole` in kPictureFormat as the picture's pixels: its own memory when it
// is the loader's format (a full-screen backdrop would otherwise be held
// twice while it is converted), else a converted copy.
bool keepWholeInPictureFormat(SdlPtr<SDL_Surface> whole, PreparedPicture& prepared) {
  if (whole->format->format == kPictureFormat) {
    prepared.pixels = std::move(whole);
    return true;
  }
  if (whole->format->format == SDL_PIXELFORMAT_ABGR8888) {
    swapRedAndBlue(*whole);
    prepared.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(whole->pixels, whole->w, whole->h, 32,
                                                             whole->pitch, kPictureFormat));
    if (!prepared.pixels) return false;
    prepared.pixelsHeldBy = std::move(whole);
    return true;
  }
  prepared.pixels.reset(SDL_ConvertSurfaceFormat(whole.get(), kPictureFormat, 0));
  return prepared.pixels != nullptr;
}

bool hasFourBytePixels(const SDL_Surface& picture) { return picture.format->BytesPerPixel == 4; }

}  // namespace

PreparedPicture preparePicture(SdlPtr<SDL_Surface> whole) {
  PreparedPicture prepared;
  if (!whole) return prepared;
  // Measured in place below: only pictures of another shape of pixel are copied first.
  if (!hasFourBytePixels(*whole)) {
    whole.reset(SDL_ConvertSurfaceFormat(whole.get(), kPictureFormat, 0));
    if (!whole) return prepared;
  }
  prepared.width = whole->w;
  prepared.height = whole->h;
  prepared.kept = shownPart(*whole);
  if (prepared.kept.w == 0) {  // a picture with nothing on it draws nothing
    prepared.drawn = true;
    return prepared;
  }
  // Worth a copy only where it spares a good part of the texture's memory.
  constexpr double kKeepWholeAbove = 0.9;
  const double share = static_cast<double>(prepared.kept.w) * prepared.kept.h /
                       (static_cast<double>(whole->w) * whole->h);
  const bool isWhole = share > kKeepWholeAbove;
  if (!isWhole) {
    if (auto part = copyOfPart(*whole, prepared.kept)) {
      prepared.pixels = std::move(part);
      prepared.drawn = true;
      return prepared;
    }
  }
  prepared.kept = {0, 0, whole->w, whole->h};
  prepared.opaque = everyPixelOpaque(*whole);
  prepared.drawn = keepWholeInPictureFormat(std::move(whole), prepared);
  return prepared;
}

}  // namespace platform
