#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace platform {

// Why the files of a save folder cannot be saved right now, as the player is
// told it: the disk, the folder, the file, or the browser's storage behind
// the page's files.
enum class SaveFailure : std::uint8_t {
  None,
  DiskFull,
  ReadOnly,
  FolderGone,
  FileBlocked,
  BrowserStorageFull,
  BrowserStorageFailing,
  BrowserStorageCleared,
  NoBrowserStorage,
};

// The kind of failure an errno from writing a file means.
SaveFailure saveFailureOf(int error);

// Which files cannot be saved at this moment, for every save folder of the
// process. Each commit of a save-folder file says how it went
// (platform::atomic_file::commit does), from whichever thread wrote it; the
// screens ask about their game's folder. Standard error hears of a file's
// failure once per kind: a disk that stays full is one line, not one a card.
class SaveFailures {
 public:
  static SaveFailures& shared();
  SaveFailures() = default;

  void failed(const std::filesystem::path& file, SaveFailure kind, std::string_view why);
  void saved(const std::filesystem::path& file);
  // The failure of a file in `folder` that still fails, or None.
  SaveFailure current(const std::filesystem::path& folder) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, SaveFailure> failing_;
  std::set<std::pair<std::filesystem::path, SaveFailure>> told_;
};

}  // namespace platform
