/*
 * Keeps a short list of rectangles that together cover every box added, joining them so that no
 * two overlap. add merges a box into the first area it meets, or appends it and, past kMost, joins
 * the pair that wastes least. Each join can create new overlaps, so both paths end in
 * joinTouching.
 */
#include "platform/sdl/changed_areas.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

std::int64_t sizeOf(const SDL_Rect& r) { return std::int64_t{r.w} * r.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void ChangedAreas::add(const SDL_Rect& box) {
  if (box.w <= 0 || box.h <= 0) return;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    if (SDL_HasIntersection(&areas_[i], &box)) {
      areas_[i] = unionOf(areas_[i], box);
      joinTouching(i);
      return;
    }
  }
  areas_.push_back(box);
  if (areas_.size() > kMost) joinCheapestPair();
}

// Area `grown` may now overlap others: it swallows them until it overlaps none.
void ChangedAreas::joinTouching(std::size_t grown) {
  for (std::size_t j = 0; j < areas_.size();) {
    if (j == grown || !SDL_HasIntersection(&areas_[grown], &areas_[j])) {
      ++j;
      continue;
    }
    areas_[grown] = unionOf(areas_[grown], areas_[j]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
    if (j < grown) --grown;
    // The larger area may now reach ones already passed over, so the scan starts again.
    j = 0;
  }
}

// Needs at least two areas, since it starts from the pair 0 and 1.
void ChangedAreas::joinCheapestPair() {
  std::size_t bestA = 0, bestB = 1;
  std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
  for (std::size_t a = 0; a < areas_.size(); ++a) {
    for (std::size_t b = a + 1; b < areas_.size(); ++b) {
      // The cost is the extra surface covered: two 10x10 areas with a gap of 10 between them join
      // into 30x10, costing 300 - 200 = 100.
      const std::int64_t cost =
          sizeOf(unionOf(areas_[a], areas_[b])) - sizeOf(areas_[a]) - sizeOf(areas_[b]);
      if (cost < bestCost) {
        bestCost = cost;
        bestA = a;
        bestB = b;
      }
    }
  }
  areas_[bestA] = unionOf(areas_[bestA], areas_[bestB]);
  // bestB is always the higher index, so erasing it leaves bestA in place.
  areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(bestB));
  joinTouching(bestA);
}

void ChangedAreas::clipTo(const SDL_Rect& bounds) {
  std::size_t kept = 0;
  for (const SDL_Rect& area : areas_) {
    SDL_Rect inside;
    // Compacts in place: kept never passes the area being read, and clipping cannot make separate
    // areas overlap.
    if (SDL_IntersectRect(&area, &bounds, &inside)) areas_[kept++] = inside;
  }
  areas_.resize(kept);
}

// The box must fit within a single area; one lying across two adjoining areas gives false even
// when they cover it together.
bool ChangedAreas::contains(const SDL_Rect& box) const {
  for (const SDL_Rect& area : areas_) {
    if (inside(box, area)) return true;
  }
  return false;
}

bool ChangedAreas::touches(const SDL_Rect& box) const {
  for (const SDL_Rect& area : areas_) {
    if (SDL_HasIntersection(&area, &box)) return true;
  }
  return false;
}

}  // namespace platform
