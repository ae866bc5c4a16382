/*
 * Keeps the pixels of window areas in order of arrival, under a byte budget, and finds them again
 * by comparing area and drawing calls. After a miss in find(), the caller fills the buffer from
 * keep().
 */
#include "platform/sdl/shown_area_cache.h"

namespace platform {

namespace {

std::size_t bytesOf(const SDL_Rect& area) {
  return static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4;
}

bool sameArea(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

const std::vector<std::uint8_t>* ShownAreaCache::find(const Key& key) const {
  for (const Entry& e : entries_) {
    if (sameArea(e.key.area, key.area) && e.key.calls == key.calls) return &e.pixels;
  }
  return nullptr;
}

std::vector<std::uint8_t>* ShownAreaCache::keep(const Key& key) {
  const std::size_t bytes = bytesOf(key.area);
  if (bytes == 0 || bytes > kMostBytes) return nullptr;
  // The loop cannot run past the entries, since bytes_ is their sum: with 1 and 2 MiB held and 2
  // more wanted, only the first goes.
  std::size_t oldest = 0;
  while (bytes_ + bytes > kMostBytes) bytes_ -= entries_[oldest++].pixels.size();
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(oldest));
  Entry& e = entries_.emplace_back(Entry{key, std::vector<std::uint8_t>(bytes)});
  bytes_ += bytes;
  return &e.pixels;
}

void ShownAreaCache::forgetNewest() {
  if (entries_.empty()) return;
  bytes_ -= entries_.back().pixels.size();
  entries_.pop_back();
}

void ShownAreaCache::clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace platform
