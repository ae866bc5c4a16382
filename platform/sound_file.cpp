/*
 * Keeps samples on disk and hands them back only when the bytes before them are the ones it would
 * have written itself. Everything turns on headerFor(): write() puts its result ahead of the
 * samples, while open() and samplesOf() rebuild it from the size the file states and compare all
 * 44 bytes. write() fills a temporary, renames it into place and then clears out other builds.
 * Failures come back as false, null or an empty vector, never as a partial sound.
 */
#include "platform/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <system_error>

#include "platform/audio.h"

namespace platform {

namespace {

constexpr const char* kExtension = ".wav";
// Far beyond any sound of the game (the title tune is 36 s).
constexpr std::uint32_t kMostDataBytes = 64u << 20;

// Lowest byte first, whatever the machine's own order: 0x1234 in two bytes becomes 34 12.
void putLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t dataBytesIn(const std::uint8_t* header) {
  return static_cast<std::uint32_t>(header[40]) | static_cast<std::uint32_t>(header[41]) << 8 |
         static_cast<std::uint32_t>(header[42]) << 16 |
         static_cast<std::uint32_t>(header[43]) << 24;
}

// The data's size when `header` is exactly ours for a file of `fileBytes`.
bool isOurs(const std::array<std::uint8_t, SoundFile::kHeaderBytes>& header, off_t fileBytes) {
  // The cap is tested before the size is added to the header's length, and a sample takes two
  // bytes, so an odd size is refused. A file of 1044 bytes passes only if its header states 1000.
  const std::uint32_t data = dataBytesIn(header.data());
  return data <= kMostDataBytes && data % 2 == 0 &&
         static_cast<off_t>(SoundFile::kHeaderBytes + data) == fileBytes &&
         header == SoundFile::headerFor(data);
}

bool writeAll(int fd, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // broken off by a signal is tried again.
    const ssize_t wrote = ::write(fd, at, count);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    at += wrote;
    count -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool readAll(std::FILE* file, void* bytes, std::size_t count) {
  return std::fread(bytes, 1, count, file) == count;
}

std::string hex(unsigned long long value) {
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  // The test comes last so that 0 gives "0"; 300 gives c, 2, 1, each put in front, for "12c".
  do {
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value);
  return text;
}

}  // namespace

SoundFile::SoundFile(std::filesystem::path folder, std::string name, std::string build)
    : folder_(std::move(folder)), name_(std::move(name)) {
  path_ = folder_ / (name_ + "-" + build + kExtension);
}

std::array<std::uint8_t, SoundFile::kHeaderBytes> SoundFile::headerFor(std::uint32_t dataBytes) {
  std::array<std::uint8_t, SoundFile::kHeaderBytes> header{};
  std::uint8_t* at = header.data();
  std::memcpy(at, "RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 1000 bytes of samples give 1036.
  putLittleEndian(at + 4, 36 + dataBytes, 4);
  std::memcpy(at + 8, "WAVEfmt ", 8);
  putLittleEndian(at + 16, 16, 4);  // format block size
  putLittleEndian(at + 20, 1, 2);   // PCM
  putLittleEndian(at + 22, 1, 2);   // channels
  putLittleEndian(at + 24, kSampleRate, 4);
  putLittleEndian(at + 28, kSampleRate * 2, 4);  // bytes per second
  putLittleEndian(at + 32, 2, 2);                // bytes per frame
  putLittleEndian(at + 34, 16, 2);               // bits per sample
  std::memcpy(at + 36, "data", 4);
  putLittleEndian(at + 40, dataBytes, 4);
  return header;
}

std::string SoundFile::thisBuild() {
  struct stat info {};
  if (::stat("/proc/self/exe", &info) != 0) return {};
  const auto nanoseconds = static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL +
                           static_cast<unsigned long long>(info.st_mtim.tv_nsec);
  return hex(static_cast<unsigned long long>(info.st_size)) + "-" + hex(nanoseconds);
}

// O_NONBLOCK: a FIFO in the file's place would otherwise wait for a writer;
// O_NOFOLLOW: a link there is not ours.
OpenFile SoundFile::open() const {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  // The checks ask the descriptor, not the path, so they hold for the very file that will be read.
  // Reading the header moves the offset, hence the seek back.
  struct stat info {};
  std::array<std::uint8_t, kHeaderBytes> header{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::read(fd, header.data(), header.size()) != static_cast<ssize_t>(header.size()) ||
      !isOurs(header, info.st_size) || ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return nullptr;
  }
  // Once this succeeds the FILE owns the descriptor; after a failure it is still ours to close.
  OpenFile file(::fdopen(fd, "rb"));
  if (!file) ::close(fd);
  return file;
}

bool SoundFile::write(std::span<const std::int16_t> samples) const {
  static_assert(std::endian::native == std::endian::little, "samples are written as they lie");
  const std::size_t dataBytes = samples.size_bytes();
  if (dataBytes > kMostDataBytes || path_.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // The process id keeps two running games apart, the counter two writes of one game.
  static std::atomic<unsigned> writes{0};
  const std::filesystem::path temporary =
      path_.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(writes++);
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto header = SoundFile::headerFor(static_cast<std::uint32_t>(dataBytes));
  const bool written =
      writeAll(fd, header.data(), header.size()) && writeAll(fd, samples.data(), dataBytes);
  // close() may be the first to report a failed write, so its result counts too.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path_.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Only after the rename, so the older file stays until the new one stands.
  removeOtherBuilds();
  return true;
}

// Only regular files and links of this sound's naming go; a link is removed
// itself, never what it points to.
void SoundFile::removeOtherBuilds() const {
  // A successful increment clears this code, so a file that cannot be removed does not end the
  // walk.
  std::error_code error;
  const std::string prefix = name_ + "-";
  for (auto it = std::filesystem::directory_iterator(folder_, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (file.rfind(prefix, 0) != 0 || it->path() == path_) continue;
    const auto kind = it->symlink_status(error).type();
    if (kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::symlink)
      std::filesystem::remove(it->path(), error);
  }
}

// Seeks to the start itself, so a file already partly played can be given.
std::vector<std::int16_t> SoundFile::samplesOf(std::FILE* file) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  if (!file || std::fseek(file, 0, SEEK_SET) != 0 || !readAll(file, header.data(), header.size()))
    return {};
  const std::uint32_t dataBytes = dataBytesIn(header.data());
  if (dataBytes > kMostDataBytes || header != SoundFile::headerFor(dataBytes)) return {};
  std::vector<std::int16_t> samples(dataBytes / 2);
  if (!readAll(file, samples.data(), dataBytes)) return {};
  return samples;
}

}  // namespace platform
