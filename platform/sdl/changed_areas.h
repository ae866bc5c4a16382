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
  // Cuts every area to `bounds` (the target's pixels) and drops those left
  // empty. Areas reach past the target where a change does (a picture sliding
  // in from off-screen, the one-pixel pad of a footprint at the edge); drawn or
  // copied uncut, SDL would cut only the source of a copy and stretch what is
  // left over the whole destination.
  void clipTo(const SDL_Rect& bounds);
  // Whether `box` lies within one area.
  bool contains(const SDL_Rect& box) const;
  bool touches(const SDL_Rect& box) const;

 private:
  void joinTouching(std::size_t grown);
  void joinCheapestPair();

  std::vector<SDL_Rect> areas_;
};

}  // namespace platform
