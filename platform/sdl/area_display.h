#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>

namespace platform {

// A picture laid over the window that SdlBackend can show frames on, area by
// area, instead of presenting them to the window. It is for windows that cost
// their whole size to show any change: a page's WebGL canvas, which the
// browser composites whole each time it is drawn, under a 2D canvas that the
// browser composites only where it was written.
class AreaDisplay {
 public:
  virtual ~AreaDisplay() = default;
  // Whether the next frames should be shown here rather than in the window.
  virtual bool wanted() const = 0;
  // Writes `area` of a picture of `width` x `height` pixels, given as the
  // area's RGBA bytes row after row. A picture of another size than the last
  // starts blank.
  virtual void put(const SDL_Rect& area, const std::uint8_t* rgba, int width, int height) = 0;
  // Laid over the window, or taken away so that the window shows again.
  virtual void show() = 0;
  virtual void hide() = 0;
};

}  // namespace platform
