/*
 * Sorts errno values into the few kinds a player is told, and keeps a mutex-guarded table of the
 * files failing now. A failure sets its file's entry and a success erases it. A folder's query
 * scans what is left.
 */
#include "platform/save_failures.h"

#include <cerrno>
#include <string>

#include "platform/log.h"

namespace platform {

SaveFailure saveFailureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return SaveFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return SaveFailure::ReadOnly;
    case ENOENT:
    case ENOTDIR:
      return SaveFailure::FolderGone;
    default:
      return SaveFailure::FileBlocked;
  }
}

SaveFailures& SaveFailures::shared() {
  static SaveFailures failures;
  return failures;
}

void SaveFailures::failed(const std::filesystem::path& file, SaveFailure kind,
                          std::string_view why) {
  std::lock_guard lock(mutex_);
  failing_[file] = kind;
  // saved() leaves told_ alone, so a file that meets a full disk, recovers and meets it again is
  // logged once.
  if (!told_.emplace(file, kind).second) return;
  logWarning("cannot save to " + file.string() + " (" + std::string(why) +
             "); the game plays on, says so on screen, and saves again at the next change");
}

void SaveFailures::saved(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  failing_.erase(file);
}

namespace {
// "save/" and "save" name one folder.
std::filesystem::path folderName(const std::filesystem::path& folder) {
  const std::filesystem::path normal = folder.lexically_normal();
  // Normalising "save/" keeps the slash, hence an empty filename; its parent_path is "save".
  return normal.has_filename() ? normal : normal.parent_path();
}
}  // namespace

SaveFailure SaveFailures::current(const std::filesystem::path& folder) const {
  const std::filesystem::path wanted = folderName(folder);
  std::lock_guard lock(mutex_);
  for (const auto& [file, kind] : failing_) {
    // The map is ordered by path, so the first failing file directly in the folder decides the
    // kind.
    if (folderName(file.parent_path()) == wanted) return kind;
  }
  return SaveFailure::None;
}

}  // namespace platform
