#pragma once
#include <filesystem>
#include <string>

namespace platform {

// One game per save folder: held for the life of the process, so a second
// copy of the game on the same folder cannot interleave its commits with the
// first one's. The lock is the kernel's (flock on the folder itself), so it
// goes with the process however it ends, and no lock file can be planted.
//
// The lock is on the folder, not on its name: a folder removed (or replaced)
// while the game runs takes the lock with it. So every commit into the folder
// asks holdFor() first, which makes the folder again and locks it before the
// commit goes on; when another game got to the new folder first, this game
// has lost it and saves nothing more there.
class SaveFolderLock {
 public:
  enum class Outcome { Held, InUse, Unsupported, Lost };

  // Makes the folder when it is missing, then takes the lock without waiting.
  explicit SaveFolderLock(const std::filesystem::path& folder);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  Outcome outcome() const;
  // Why the lock could not be taken, or why it was lost.
  std::string why() const;

  // Called before anything is written into `folder`: true when no lock of
  // this process is on it, or when the lock is held on the folder now at that
  // name (made again and locked if it was gone). False, with `why` set, when
  // the folder cannot be made or locked; once another game holds it, for good.
  static bool holdFor(const std::filesystem::path& folder, std::string& why);

 private:
  bool follow(std::string& why);
  bool stillTheLockedFolder() const;
  bool lockAgain(std::string& why);

  std::filesystem::path folder_;  // absolute and normal, for holdFor's look-up
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unsupported;
  std::string why_;
};

}  // namespace platform
