#pragma once
#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// Where a frame's picture may differ from the last one's: a few rectangles of
// output pixels that between them hold every pixel that can have changed.
// Boxes that touch are kept as one; past kMost areas, the two whose union adds
// the least are joined, so drawing them again never costs more than a few
// passes. Allocates nothing once made.
class ChangedAreas {
 public:
  static constexpr std::size_t kMost = 8;

  ChangedAreas() { areas_.reserve(kMost + 1); }
  void clear() { areas_.clear(); }
  void add(const SDL_Rect& box);
  std::span<const SDL_Rect> areas() const { return areas_; }
  bool empty() const { return areas_.empty(); }
  // Whether `box` lies within one area.
  bool contains(const SDL_Rect& box) const;
  bool touches(const SDL_Rect& box) const;

 private:
  void joinTouching(std::size_t grown);
  void joinCheapestPair();

  std::vector<SDL_Rect> areas_;
};

}  // namespace platform
