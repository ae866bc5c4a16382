#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/prepared_picture.h"

namespace platform {

// Rasterised art kept on disk, so a picture drawn before is read back instead
// of rasterised again. An entry is named by the scale it was drawn for, the
// picture's SVG text and its size in pixels, so a changed drawing or another
// scale is a different entry. Whatever is read is checked (size, shape, a
// checksum of header and stored bytes), and only a regular file is opened,
// never waited on; anything else at an entry's name reads as absent and is
// written again. Entries are written to a temporary file of a unique name and
// renamed, so a reader never sees half of one and no link is written through.
// Safe to use from several threads at once.
//
// The game's own cache stays small: its entries are compressed (zstd), it
// keeps the scale drawn at and the one drawn at before it, and past
// `kMostBytes` the entries drawn least recently go first.
class ArtCache {
 public:
  enum class Use {
    Game,      // written as frames draw pictures; bounded, compressed
    ReadOnly,  // only gives what is in it (the page's pre-made title art)
    // Written for the page: plain pixels, which the page reads without a
    // compression library, every scale kept and no bound on the size.
    PageArt,
  };
  static constexpr long long kMostBytes = 64LL << 20;

  // $XDG_CACHE_HOME/keno/art, or ~/.cache/keno/art when that is unset or
  // empty; empty when neither is known.
  static std::filesystem::path defaultFolder();

  // A writable cache first removes the temporary files of writes killed
  // half-way. `mostBytes` bounds a Game cache (tests give a small one).
  explicit ArtCache(std::filesystem::path folder, Use use = Use::Game,
                    long long mostBytes = kMostBytes);
  const std::filesystem::path& folder() const { return folder_; }

  // The entry's name for a picture of `svg` rasterised at width x height, for
  // a frame of `scale` pixels per logical pixel.
  static std::string keyFor(std::string_view svg, int width, int height, double scale);

  bool has(const std::string& key) const;
  // A picture read is marked as drawn now (see markDrawn). With `keepPacked`
  // a compressed entry's pixels stay as stored (PreparedPicture::packed, the
  // stored bytes checked), for unpack() to put where they are to be held.
  std::optional<PreparedPicture> load(const std::string& key, bool keepPacked = false) const;
  // Unpacks a picture's `packed` pixels, rows without padding, into `pixels`
  // of exactly the kept part's size; false when they do not unpack to it.
  static bool unpack(const PreparedPicture& picture, void* pixels, std::size_t bytes);
  // False when it could not be written (the game then simply rasterises again).
  bool store(const std::string& key, const PreparedPicture& picture) const;

  // The frames draw at `scale` from now on: the entries of every other scale
  // go, but for the one drawn at most recently before it (a window moved back
  // to its old size finds its art), and no entry of another is written from
  // now on (a picture begun at a scale guessed wrong, finished late). A Game
  // cache only.
  void drawingAt(double scale) const;
  // The entry was drawn now, so it is the last to go when the cache is full.
  void markDrawn(const std::string& key) const;
  // What the entries take on disk, as the bound counts it.
  long long bytesHeld() const;

  // What the first frame of the last run drew, as the canvas named it (a line
  // each, at most kMostFirstBytes), so that the next run can begin it before
  // its first frame asks. Empty when nothing was kept; a Game cache only.
  std::string firstFrame() const;
  void keepFirstFrame(const std::string& lines) const;
  static constexpr std::size_t kMostFirstBytes = 16 * 1024;

 private:
  std::filesystem::path fileFor(const std::string& key) const;
  bool bounded() const { return use_ == Use::Game; }
  // Links and regular files only; a link goes itself, never what it points to.
  void removeLeftovers() const;
  void keepWithinBound() const;
  void countEntries() const;  // with sizeMutex_ held
  bool ofAScaleKept(const std::string& key) const;

  std::filesystem::path folder_;
  Use use_;
  long long mostBytes_;
  mutable std::mutex sizeMutex_;  // one store at a time adds and trims
  mutable long long bytes_ = 0;   // the entries' size, as last counted and since added
  mutable bool counted_ = false;  // counted at the first store, size asked or drawingAt()
  // The scales drawingAt() keeps, as entries' names begin; empty before it.
  mutable std::string current_, previous_;
};

}  // namespace platform
