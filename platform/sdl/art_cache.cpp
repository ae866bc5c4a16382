#include "platform/sdl/art_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Its last character changes with the layout, the pixel format or what the
// checksum covers.
constexpr std::array<char, 8> kMagic{'K', 'E', 'N', 'O', 'A', 'R', 'T', '3'};
constexpr int kLargestSide = 16384;

struct Header {
  std::array<char, 8> magic;
  std::int32_t width, height;
  std::int32_t keptX, keptY, keptW, keptH;
  std::uint32_t opaque;
  std::uint32_t unused;
  std::uint64_t checksum;  // of the rest of the header and the pixels
};
static_assert(sizeof(Header) == 48, "the header is written as it is in memory");

// What a killed write leaves: "KEY.art.tmp.XXXXXX" (older versions wrote
// "KEY.art.tmpPID-N"). Nothing else in the folder has it in its name.
constexpr std::string_view kTemporaryMark = ".art.tmp";

// 64-bit words mixed in with a multiply and a rotation: fast on a full-screen
// picture (a few hundred microseconds), and any damage changes it.
std::uint64_t checksumOf(const void* data, std::size_t size, std::uint64_t seed = 0) {
  constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15u;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t h = seed ^ (size * kPrime);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = ((h ^ word) * kPrime);
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h ^ (h >> 32);
}

// The header is covered too: an edited flag or offset that still looks
// sensible would otherwise draw a wrong picture at every start.
std::uint64_t entryChecksum(Header h, const void* pixels, std::size_t size) {
  h.checksum = 0;
  return checksumOf(pixels, size, checksumOf(&h, sizeof h));
}

bool sensible(const Header& h) {
  if (h.magic != kMagic) return false;
  if (h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide) return false;
  if (h.keptW == 0 && h.keptH == 0) return h.keptX == 0 && h.keptY == 0;
  return h.keptX >= 0 && h.keptY >= 0 && h.keptW > 0 && h.keptH > 0 &&
         h.keptX + h.keptW <= h.width && h.keptY + h.keptH <= h.height && h.opaque <= 1;
}

std::uint64_t pixelBytes(const Header& h) {
  return 4ull * static_cast<std::uint64_t>(h.keptW) * static_cast<std::uint64_t>(h.keptH);
}

// A file descriptor closed when it goes out of scope.
struct OpenFile {
  int fd = -1;
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// O_NONBLOCK: a FIFO in an entry's place would otherwise wait for a writer for
// ever, at every start. Only a regular file is read; its size is given.
int openEntry(const std::filesystem::path& file, std::uint64_t& size) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

bool readExactly(int fd, void* into, std::size_t bytes) {
  auto* at = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = ::read(fd, at, bytes);
    if (got == 0) return false;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += got;
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeExactly(int fd, const void* from, std::size_t bytes) {
  const auto* at = static_cast<const char*>(from);
  while (bytes > 0) {
    const ssize_t put = ::write(fd, at, bytes);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

// The header of an entry whose size agrees with it.
bool readHeader(int fd, std::uint64_t size, Header& h) {
  if (size < sizeof h || !readExactly(fd, &h, sizeof h) || !sensible(h)) return false;
  return size == sizeof h + pixelBytes(h);
}

// The kept pixels into a surface of their size, and their checksum with the header's.
SdlPtr<SDL_Surface> readPixels(int fd, const Header& h) {
  SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, h.keptW, h.keptH, 32, kPictureFormat));
  if (!surface) return nullptr;
  SDL_Surface& s = *surface;
  const std::size_t row = 4 * static_cast<std::size_t>(h.keptW);
  auto* pixels = static_cast<char*>(s.pixels);
  std::uint64_t sum = 0;
  if (static_cast<std::size_t>(s.pitch) == row) {
    if (!readExactly(fd, pixels, pixelBytes(h))) return nullptr;
    sum = entryChecksum(h, pixels, pixelBytes(h));
  } else {
    std::vector<char> packed(pixelBytes(h));
    if (!readExactly(fd, packed.data(), packed.size())) return nullptr;
    for (int y = 0; y < s.h; ++y) std::memcpy(pixels + y * s.pitch, packed.data() + y * row, row);
    sum = entryChecksum(h, packed.data(), packed.size());
  }
  if (sum != h.checksum) return nullptr;
  return surface;
}

Header headerFor(const PreparedPicture& picture) {
  Header h{};
  h.magic = kMagic;
  h.width = picture.width;
  h.height = picture.height;
  h.keptX = picture.kept.x;
  h.keptY = picture.kept.y;
  h.keptW = picture.kept.w;
  h.keptH = picture.kept.h;
  h.opaque = picture.opaque ? 1 : 0;
  return h;
}

std::vector<char> packedPixels(const PreparedPicture& picture) {
  std::vector<char> packed(4 * static_cast<std::size_t>(std::max(picture.kept.w, 0)) *
                           static_cast<std::size_t>(std::max(picture.kept.h, 0)));
  if (picture.kept.w > 0) {
    const SDL_Surface& s = *picture.pixels;
    const std::size_t row = 4 * static_cast<std::size_t>(s.w);
    for (int y = 0; y < s.h; ++y)
      std::memcpy(packed.data() + y * row, static_cast<const char*>(s.pixels) + y * s.pitch, row);
  }
  return packed;
}

// Several threads and games may write the same entry: each writes a temporary
// of its own, which mkostemp creates exclusively under a name of its choosing,
// so a link or a file planted at any name is never written through; the
// rename then replaces whatever is at the entry's name (a link itself, never
// what it points to). Not flushed: an entry a power loss damages fails its
// checksum and is made again.
bool writeEntry(const std::filesystem::path& file, const Header& h, const std::vector<char>& pixels) {
  std::string name = file.string() + ".tmp.XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = writeExactly(fd, &h, sizeof h) && writeExactly(fd, pixels.data(), pixels.size());
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(name.c_str(), file.c_str()) == 0) return true;
  ::unlink(name.c_str());
  return false;
}

}  // namespace

std::filesystem::path ArtCache::defaultFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache) return std::filesystem::path(cache) / "keno" / "art";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / "keno" / "art";
  return {};
}

ArtCache::ArtCache(std::filesystem::path folder, bool writable)
    : folder_(std::move(folder)), writable_(writable) {
  if (writable_ && !folder_.empty()) removeLeftovers();
}

std::string ArtCache::keyFor(std::string_view svg, int width, int height) {
  const std::uint64_t shape = (static_cast<std::uint64_t>(width) << 32) | static_cast<std::uint32_t>(height);
  const std::uint64_t h = checksumOf(svg.data(), svg.size(), checksumOf(&shape, sizeof shape));
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(h), width,
                height);
  return name;
}

std::filesystem::path ArtCache::fileFor(const std::string& key) const { return folder_ / (key + ".art"); }

bool ArtCache::has(const std::string& key) const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(fileFor(key), ignored);
}

std::optional<PreparedPicture> ArtCache::load(const std::string& key) const {
  std::uint64_t size = 0;
  const OpenFile in(openEntry(fileFor(key), size));
  Header h{};
  if (in.fd < 0 || !readHeader(in.fd, size, h)) return std::nullopt;

  PreparedPicture picture;
  picture.drawn = true;
  picture.fromCache = true;
  picture.cached = true;
  picture.width = h.width;
  picture.height = h.height;
  picture.kept = {h.keptX, h.keptY, h.keptW, h.keptH};
  picture.opaque = h.opaque == 1;
  if (h.keptW == 0) {
    if (entryChecksum(h, nullptr, 0) != h.checksum) return std::nullopt;
    return picture;
  }
  picture.pixels = readPixels(in.fd, h);
  if (!picture.pixels) return std::nullopt;
  return picture;
}

bool ArtCache::store(const std::string& key, const PreparedPicture& picture) const {
  if (folder_.empty() || !writable_ || !picture.drawn) return false;
  if (picture.kept.w > 0 && (!picture.pixels || picture.pixels->format->format != kPictureFormat))
    return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  Header h = headerFor(picture);
  const std::vector<char> pixels = packedPixels(picture);
  h.checksum = entryChecksum(h, pixels.data(), pixels.size());
  return writeEntry(fileFor(key), h, pixels);
}

// A temporary of a game running beside this one may go too; that game's
// rename then fails, and it keeps that one picture in memory instead.
void ArtCache::removeLeftovers() const {
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).find(kTemporaryMark) == std::string_view::npos) continue;
    struct stat info {};
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& name : leftovers) ::unlinkat(dirFd, name.c_str(), 0);
  ::closedir(dir);
}

}  // namespace platform
