#include "platform/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  // A page has one game per tab; the page itself keeps a second tab out.
  (void)folder;
  outcome_ = Outcome::Held;
#else
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    why_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = Outcome::Held;
    return;
  }
  outcome_ = errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Unsupported;
  why_ = std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
#endif
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
