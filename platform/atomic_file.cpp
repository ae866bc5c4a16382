#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/save_failures.h"
#include "platform/save_folder_lock.h"

namespace platform::atomic_file {

namespace {

std::string errnoText(int error) { return std::strerror(error); }

// Reads up to `maxBytes` + 1 bytes, so that a file that grew past the limit
// after fstat is still caught.
int readAll(int fd, std::size_t maxBytes, std::string& out) {
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      if (out.size() > maxBytes) return EFBIG;
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

ReadResult refused(std::string why, int error) {
  ReadResult r;
  r.outcome = ReadResult::Outcome::Refused;
  r.why = std::move(why);
  r.error = error;
  return r;
}

std::string tooLarge(std::size_t maxBytes) {
  return "it is larger than any save file can be (over " + std::to_string(maxBytes) + " bytes)";
}

bool writeWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Makes the rename itself durable. A file system that cannot sync a folder
// (EINVAL) still has the new file in place, so that is not a failure.
bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

ReadResult read(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  // for ever. A regular file ignores the flag.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR: part of the path is a file, so no save file can be there.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    const int error = errno;
    return refused("it cannot be opened: " + errnoText(error), error);
  }
  ReadResult result;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    result = refused("it cannot be examined: " + errnoText(error), error);
  } else if (!S_ISREG(info.st_mode)) {
    result = S_ISDIR(info.st_mode) ? refused("it is a folder, not a file", EISDIR)
                                   : refused("it is not a regular file", EINVAL);
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result = refused(tooLarge(maxBytes), EFBIG);
  } else {
    try {
      result.text.reserve(static_cast<std::size_t>(info.st_size));
      const int failure = readAll(fd, maxBytes, result.text);
      if (failure == EFBIG) {
        result = refused(tooLarge(maxBytes), EFBIG);
      } else if (failure != 0) {
        result = refused("it cannot be read: " + errnoText(failure), failure);
      } else {
        result.outcome = ReadResult::Outcome::Read;
      }
    } catch (const std::bad_alloc&) {
      result = refused("there is not enough memory to read it", ENOMEM);
    }
  }
  ::close(fd);
  return result;
}

std::string temporaryPrefix(const std::filesystem::path& file) {
  return file.filename().string() + ".tmp";
}

namespace {

// The commit itself; `error` is the errno of the step that failed.
bool writeAndReplace(const std::filesystem::path& file, std::string_view text, std::string& why,
                     int& error) {
  const std::filesystem::path folder = folderOf(file);
  // A locked save folder that went away is made again under its lock, never
  // plainly: a folder without the lock would let a second game in.
  if (!SaveFolderLock::holdFor(folder, why)) {
    error = ENOENT;
    return false;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    why = "cannot make the folder: " + made.message();
    error = made.value();
    return false;
  }
  // mkostemp opens with O_CREAT | O_EXCL under a name of its own choosing: a
  // link or a file planted at a guessable name is never written through.
  std::string name = (folder / (temporaryPrefix(file) + ".XXXXXX")).string();
  std::vector<char> templ(name.begin(), name.end());
  templ.push_back('\0');
  const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    why = "cannot create a temporary file: " + errnoText(error);
    return false;
  }
  const char* temp = templ.data();
  // mkostemp makes the file 0600; a save is the player's own, readable as before.
  ::fchmod(fd, 0644);
  const bool written = writeWhole(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = written ? errno : writeError;
    why = "cannot write: " + errnoText(error);
    ::unlink(temp);
    return false;
  }
  if (::rename(temp, file.c_str()) != 0) {
    error = errno;
    why = "cannot replace the file: " + errnoText(error);
    ::unlink(temp);
    return false;
  }
  if (!syncFolder(folder)) {
    error = errno;
    why = "cannot flush the folder: " + errnoText(error);
    return false;
  }
  return true;
}

}  // namespace

// Every commit says how it went, so the screen can show a failing save for as
// long as it fails.
bool commit(const std::filesystem::path& file, std::string_view text, std::string& why) {
  int error = 0;
  if (writeAndReplace(file, text, why, error)) {
    SaveFailures::shared().saved(file);
    return true;
  }
  SaveFailures::shared().failed(file, saveFailureOf(error), why);
  return false;
}

// Appends say how they went too, as commits do.
bool append(const std::filesystem::path& file, std::string_view text, std::string& why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open: " + errnoText(errno);
    SaveFailures::shared().failed(file, saveFailureOf(errno), why);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
    ::close(fd);
    SaveFailures::shared().failed(file, saveFailureOf(EINVAL), why);
    return false;
  }
  const bool written = writeWhole(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (!written && ::ftruncate(fd, info.st_size) == 0) ::fsync(fd);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    why = "cannot write: " + errnoText(error);
    SaveFailures::shared().failed(file, saveFailureOf(error), why);
    return false;
  }
  SaveFailures::shared().saved(file);
  return true;
}

namespace {

constexpr int kMostAsideNames = 1000;

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view suffix, int n) {
  std::filesystem::path name = file;
  name += std::string(suffix);
  if (n > 1) name += "." + std::to_string(n);
  return name;
}

}  // namespace

std::filesystem::path keepAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string_view text, std::string& why) {
  for (int n = 1; n <= kMostAsideNames; ++n) {
    const std::filesystem::path name = asideName(file, suffix, n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      why = "cannot create " + name.string() + ": " + errnoText(errno);
      return {};
    }
    const bool written = writeWhole(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) == 0 && written && syncFolder(folderOf(file))) return name;
    why = "cannot write " + name.string() + ": " + errnoText(written ? errno : writeError);
    ::unlink(name.c_str());
    return {};
  }
  why = "every name for a copy is taken";
  return {};
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string& why) {
  for (int n = 1; n <= kMostAsideNames; ++n) {
    const std::filesystem::path name = asideName(file, suffix, n);
    if (::link(file.c_str(), name.c_str()) != 0) {
      if (errno == EEXIST) continue;
      why = "cannot move it aside: " + errnoText(errno);
      return {};
    }
    if (::unlink(file.c_str()) != 0) {
      why = "cannot move it aside: " + errnoText(errno);
      ::unlink(name.c_str());
      return {};
    }
    syncFolder(folderOf(file));
    return name;
  }
  why = "every name for a copy is taken";
  return {};
}

std::filesystem::path keepCopy(const std::filesystem::path& file, std::string_view bytes,
                               std::string& why) {
  if (!SaveFolderLock::holdFor(folderOf(file), why)) return {};
  return keepAside(file, ".damaged", bytes, why);
}

void removeLeftovers(const std::filesystem::path& file) {
  const std::filesystem::path folder = folderOf(file);
  const std::string prefix = temporaryPrefix(file);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    struct stat info {};
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) leftovers.emplace_back(name);
  }
  for (const std::string& name : leftovers) ::unlinkat(dirFd, name.c_str(), 0);
  ::closedir(dir);
}

}  // namespace platform::atomic_file
