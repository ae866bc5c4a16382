#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// Rendered lines of text by (face, string), dropping the least recently used
// when full. The text is rendered white and tinted when drawn, so a colour change
// costs no new glyphs. A hit allocates nothing.
class TextCache {
 public:
  struct Entry {
    SdlPtr<SDL_Texture> texture;
    int width = 0;  // output pixels
    int height = 0;
  };

  explicit TextCache(std::size_t capacity);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The entry for (face, text), marked as just used; null when absent.
  Entry* find(FontId face, std::string_view text);
  // An empty entry for (face, text), taking the place of the least recently used
  // one when the cache is full.
  Entry& insert(FontId face, std::string_view text);
  void clear();
  std::size_t size() const { return index_.size(); }
  // Marks every entry as not used since now; keepUsed() then drops those that
  // find() has not asked for meanwhile (what a new screen does not draw).
  void markUnused() { unusedAfter_ = clock_; }
  void keepUsed();
  // Where find() has got to: keepUsedSince() of it later drops the entries
  // find() has not asked for after it (what no frame has drawn meanwhile),
  // and says how many went.
  std::uint64_t clock() const { return clock_; }
  std::size_t keepUsedSince(std::uint64_t mark);

 private:
  struct Key {
    FontId face;
    std::string_view text;  // views the slot's own string
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::string_view>{}(key.text) * 31 + static_cast<std::size_t>(key.face);
    }
  };
  struct Slot {
    FontId face = 0;
    std::string text;
    Entry entry;
    std::uint64_t lastUse = 0;
    bool used = false;
  };

  Slot& leastRecentlyUsed();

  std::vector<Slot> slots_;  // never resized after construction: keys view into it
  std::unordered_map<Key, std::size_t, KeyHash> index_;
  std::uint64_t clock_ = 0;
  std::uint64_t unusedAfter_ = 0;  // markUnused()'s clock
};

}  // namespace platform
