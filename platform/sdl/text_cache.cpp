/*
 * Keeps rendered lines in a fixed array of slots, with a hash index from face and string to slot
 * number. Each hit or insertion stamps its slot from a rising clock, and those stamps decide which
 * slot is reused and which are dropped as unused.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>

namespace platform {

// At least one slot, as leastRecentlyUsed() dereferences what it finds.
TextCache::TextCache(std::size_t capacity) : slots_(std::max<std::size_t>(capacity, 1)) {
  index_.reserve(slots_.size());
}

TextCache::Entry* TextCache::find(FontId face, std::string_view text) {
  const auto found = index_.find(Key{face, text});
  if (found == index_.end()) return nullptr;
  Slot& slot = slots_[found->second];
  slot.lastUse = ++clock_;
  return &slot.entry;
}

TextCache::Entry& TextCache::insert(FontId face, std::string_view text) {
  if (Entry* present = find(face, text)) {
    *present = Entry{};
    return *present;
  }
  Slot& slot = leastRecentlyUsed();
  // The old key views slot.text, so it must leave the index before that string is overwritten.
  if (slot.used) index_.erase(Key{slot.face, slot.text});
  slot.face = face;
  slot.text.assign(text);
  slot.entry = Entry{};
  slot.lastUse = ++clock_;
  slot.used = true;
  // Keyed by the slot's own copy, since the caller's text may not last.
  index_[Key{slot.face, slot.text}] = static_cast<std::size_t>(&slot - slots_.data());
  return slot.entry;
}

void TextCache::clear() {
  index_.clear();
  for (Slot& slot : slots_) {
    slot.entry = Entry{};
    slot.used = false;
  }
}

void TextCache::keepUsed() { keepUsedSince(unusedAfter_); }

std::size_t TextCache::keepUsedSince(std::uint64_t mark) {
  std::size_t dropped = 0;
  for (Slot& slot : slots_) {
    // With a mark of 5, a slot stamped 5 goes and one stamped 6 stays.
    if (!slot.used || slot.lastUse > mark) continue;
    index_.erase(Key{slot.face, slot.text});
    slot.entry = Entry{};
    slot.used = false;
    ++dropped;
  }
  return dropped;
}

TextCache::Slot& TextCache::leastRecentlyUsed() {
  return *std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
    if (a.used != b.used) return !a.used;  // a free slot before any used one
    return a.lastUse < b.lastUse;
  });
}

}  // namespace platform
