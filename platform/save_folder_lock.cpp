#include "platform/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace platform {

namespace {

// The locks this process holds, each on its folder. Commits run on several
// writer threads, so the list and every lock's state are under one mutex.
std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<SaveFolderLock*>& registry() {
  static std::vector<SaveFolderLock*> locks;
  return locks;
}

// "saves/" and "./saves" name the same folder as "saves".
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path normal = std::filesystem::absolute(folder, error).lexically_normal();
  if (error) normal = folder.lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();
  return normal;
}

// Opens the folder (making it first when it is missing) and takes its lock
// without waiting: the descriptor, or -1 with `error` set to the errno.
int openAndLock(const std::filesystem::path& folder, int& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  error = errno;
  ::close(fd);
  return -1;
}

}  // namespace

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder)
    : folder_(normalFolder(folder)) {
#ifdef __EMSCRIPTEN__
  // A page has one game per tab; the page itself keeps a second tab out.
  outcome_ = Outcome::Held;
#else
  int error = 0;
  fd_ = openAndLock(folder_, error);
  if (fd_ >= 0) {
    outcome_ = Outcome::Held;
    std::lock_guard guard(registryMutex());
    registry().push_back(this);
    return;
  }
  outcome_ = error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unsupported;
  why_ = std::strerror(error);
#endif
}

SaveFolderLock::~SaveFolderLock() {
  {
    std::lock_guard guard(registryMutex());
    std::erase(registry(), this);
  }
  if (fd_ >= 0) ::close(fd_);
}

SaveFolderLock::Outcome SaveFolderLock::outcome() const {
  std::lock_guard guard(registryMutex());
  return outcome_;
}

std::string SaveFolderLock::why() const {
  std::lock_guard guard(registryMutex());
  return why_;
}

bool SaveFolderLock::holdFor(const std::filesystem::path& folder, std::string& why) {
  std::lock_guard guard(registryMutex());
  if (registry().empty()) return true;
  const std::filesystem::path normal = normalFolder(folder);
  for (SaveFolderLock* lock : registry()) {
    if (lock->folder_ == normal) return lock->follow(why);
  }
  return true;
}

bool SaveFolderLock::follow(std::string& why) {
  if (outcome_ == Outcome::Lost) {
    why = why_;
    return false;
  }
  if (stillTheLockedFolder()) return true;
  return lockAgain(why);
}

// The folder at the name is the one the descriptor holds (same device and inode).
bool SaveFolderLock::stillTheLockedFolder() const {
  struct stat held {
  }, named{};
  return ::fstat(fd_, &held) == 0 && ::stat(folder_.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool SaveFolderLock::lockAgain(std::string& why) {
  int error = 0;
  const int fd = openAndLock(folder_, error);
  if (fd >= 0) {
    ::close(fd_);
    fd_ = fd;
    logWarning("the save folder " + folder_.string() +
               " went away while the game ran; it is made again and locked, and the game "
               "saves there as before");
    return true;
  }
  if (error != EWOULDBLOCK) {
    why = "cannot make and lock the save folder again: " + std::string(std::strerror(error));
    return false;
  }
  outcome_ = Outcome::Lost;
  why_ = "the save folder is now another running game's";
  why = why_;
  logWarning("the save folder " + folder_.string() +
             " went away while the game ran, and another running game holds the new one; "
             "this game saves nothing more, so that the two never mix their saves");
  return false;
}

}  // namespace platform
