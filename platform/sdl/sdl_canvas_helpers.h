// Small helpers that more than one of SdlCanvas's files needs.
#pragma once
#include <cstddef>

#include "platform/sdl/sdl_canvas.h"

namespace platform {

inline constexpr std::size_t kMaxEllipseSegments = 256;

// Where a line of text is held, from its left edge.
inline float anchorOf(const TextCache::Entry& rendered, Align align) {
  const auto width = static_cast<float>(rendered.width);
  return align == Align::Left ? 0.0f : align == Align::Center ? width / 2 : width;
}

inline SDL_Rect intersectionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &both)) return {0, 0, 0, 0};
  return both;
}

}  // namespace platform
