#pragma once
#include <filesystem>
#include <string>

namespace platform {

// One game per save folder: held for the life of the process, so a second
// copy of the game on the same folder cannot interleave its commits with the
// first one's. The lock is the kernel's (flock on the folder itself), so it
// goes with the process however it ends, and no lock file can be planted.
class SaveFolderLock {
 public:
  enum class Outcome { Held, InUse, Unsupported };

  // Makes the folder when it is missing, then takes the lock without waiting.
  explicit SaveFolderLock(const std::filesystem::path& folder);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // Why the lock could not be taken, when it was not.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unsupported;
  std::string why_;
};

}  // namespace platform
