#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A small file that is trusted only as far as it was read, and written only
// whole: every save file of the game goes through these.
namespace atomic_file {

// Larger than any file the game writes by far; anything bigger is not ours.
inline constexpr std::size_t kMaxBytes = 1 << 20;

struct ReadResult {
  enum class Outcome { Read, Missing, Refused };
  Outcome outcome = Outcome::Missing;
  std::string text;  // the file's bytes when Read
  std::string why;   // when Refused: what is wrong with the file, for the player
  int error = 0;     // when Refused: the errno that says it (EISDIR, EFBIG, ...)
};

// Reads the whole file without ever blocking (a FIFO or a device in its place
// is refused, not opened for reading). Missing means no such file: a first
// launch. Refused means something is there that must not be replaced: it
// cannot be read, is not a regular file, or is larger than `maxBytes`.
ReadResult read(const std::filesystem::path& file, std::size_t maxBytes = kMaxBytes);

// Replaces `file` with `text` so that a crash at any instant leaves the old
// file or the new one: a temporary file of a unique name created beside it
// (exclusively, never through a link), written and flushed, renamed over the
// file, the folder flushed. False, with `why` set, when it failed; the old
// file is then untouched and no temporary file is left.
bool commit(const std::filesystem::path& file, std::string_view text, std::string& why);

// Adds `text` at the end of an existing regular file and flushes it, so that
// it is on disk before anything written after it. A kill during the write can
// leave only a first part of `text`; a failure cuts the file back to where it
// ended before, so that a later append does not follow a torn part. Never
// creates the file and never writes through a link: a missing file or
// anything but a regular file fails.
bool append(const std::filesystem::path& file, std::string_view text, std::string& why);

// Keeps `text` beside `file` under the first free name of "file" + `suffix`,
// then ".2", ".3", ...: made exclusively, so an earlier copy is never
// replaced and nothing already at a name (a file, a folder, a link) is ever
// written into. The name used, or empty with `why` set when none could be made.
std::filesystem::path keepAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string_view text, std::string& why);
// Moves `file` itself to such a name (a second link, then the first removed).
std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string& why);

// keepAside with the suffix ".damaged" ("savedata.ini.damaged", ".damaged.2",
// ...), in a save folder still under this game's lock. Returns the copy's path, or empty with `why`
// set. A kill while it writes can leave a short copy, never a changed `file`.
std::filesystem::path keepCopy(const std::filesystem::path& file, std::string_view bytes,
                               std::string& why);

// Removes temporary files that a commit of `file` killed half-way left
// behind. Only links and regular files of our own naming pattern go; a link
// is removed itself, never what it points to.
void removeLeftovers(const std::filesystem::path& file);

// The pattern of the temporary names: "savedata.ini.tmp" followed by a
// unique suffix (the bare name is what older versions used).
std::string temporaryPrefix(const std::filesystem::path& file);

}  // namespace atomic_file

}  // namespace platform
