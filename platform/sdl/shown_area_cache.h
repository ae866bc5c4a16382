#pragma once
#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace platform {

// The window's pixels of areas already shown on an area display, each with
// the drawing calls that made them. A small animation that comes back to a
// picture it showed before (the title's shimmer, four pictures over and over)
// is then shown again from memory, with nothing drawn or read back: in a page
// drawn by software GL each read-back costs tens of milliseconds of processor.
// Holds the pixels of one layout of the window: forget them all when the
// frame is drawn whole.
class ShownAreaCache {
 public:
  // About four shimmer pictures of a phone's screen at 3x, and its largest area.
  static constexpr std::size_t kMostBytes = std::size_t{4} << 20;

  struct Key {
    SDL_Rect area{0, 0, 0, 0};  // of the window
    DrawList calls;             // every call its pixels depend on, in order
  };

  // The area's RGBA pixels, row after row, kept for exactly `key`; null if none.
  const std::vector<std::uint8_t>* find(const Key& key) const;
  // Room for the pixels of `key`'s area, to be filled by the caller; null when
  // the area alone is larger than the budget. Makes room by forgetting the
  // oldest entries.
  std::vector<std::uint8_t>* keep(const Key& key);
  // Drops the entry made by the last keep() (its pixels could not be read).
  void forgetNewest();
  void clear();
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    Key key;
    std::vector<std::uint8_t> pixels;
  };
  std::vector<Entry> entries_;  // oldest first
  std::size_t bytes_ = 0;
};

}  // namespace platform
