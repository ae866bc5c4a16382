#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/prepared_picture.h"

namespace platform {

// Rasterised art kept on disk, so a picture drawn before is read back instead
// of rasterised again. An entry is named by the picture's SVG text and its
// size in pixels, so a changed drawing or another scale is a different entry.
// Whatever is read is checked (size, shape, a checksum of header and pixels),
// and only a regular file is opened, never waited on; anything else at an
// entry's name reads as absent and is written again. Entries are written to a
// temporary file of a unique name and renamed, so a reader never sees half of
// one and no link is written through. Safe to use from several threads at once.
class ArtCache {
 public:
  // $XDG_CACHE_HOME/keno/art, or ~/.cache/keno/art when that is unset or
  // empty; empty when neither is known.
  static std::filesystem::path defaultFolder();

  // A cache that is not `writable` only gives what is in it already. A
  // writable one first removes the temporary files of writes killed half-way.
  explicit ArtCache(std::filesystem::path folder, bool writable = true);
  const std::filesystem::path& folder() const { return folder_; }

  // The entry's name for a picture of `svg` rasterised at width x height.
  static std::string keyFor(std::string_view svg, int width, int height);

  bool has(const std::string& key) const;
  std::optional<PreparedPicture> load(const std::string& key) const;
  // False when it could not be written (the game then simply rasterises again).
  bool store(const std::string& key, const PreparedPicture& picture) const;

 private:
  std::filesystem::path fileFor(const std::string& key) const;
  // Links and regular files only; a link goes itself, never what it points to.
  void removeLeftovers() const;

  std::filesystem::path folder_;
  bool writable_;
};

}  // namespace platform
