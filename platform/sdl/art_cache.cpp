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
#include <ctime>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef KENO_HAVE_ZSTD
#include <zstd.h>
#endif

namespace platform {

namespace {

// Its last character changes with the layout, the pixel format or what the
// checksum covers.
constexpr std::array<char, 8> kMagic{'K', 'E', 'N', 'O', 'A', 'R', 'T', '4'};
constexpr int kLargestSide = 16384;

// How the kept pixels are stored after the header.
enum Packing : std::uint32_t {
  kPlain = 0,  // as they are, row after row
  kZstd = 1,   // one zstd frame of them
};
#ifdef KENO_HAVE_ZSTD
// zstd's fastest level: the art is flat colour, so its entries are already a
// twentieth of the pixels or less, decompressing is as fast at any level, and
// a picture drawn for the first time is compressed before that frame shows.
constexpr int kZstdLevel = 1;
#endif

struct Header {
  std::array<char, 8> magic;
  std::int32_t width, height;
  std::int32_t keptX, keptY, keptW, keptH;
  std::uint32_t opaque;
  std::uint32_t packing;
  std::uint64_t checksum;  // of the rest of the header and the stored bytes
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
  // The size goes into the start value, so inputs of different lengths begin from different states
  // under the same seed.
  std::uint64_t h = seed ^ (size * kPrime);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // Copied rather than cast, since the input need not be aligned for 64-bit reads.
    std::memcpy(&word, bytes + i, 8);
    h = ((h ^ word) * kPrime);
    h ^= h >> 29;
  }
  // The tail goes in byte by byte: 20 bytes are two words and four single bytes.
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h ^ (h >> 32);
}

// The header is covered too: an edited flag or offset that still looks
// sensible would otherwise draw a wrong picture at every start. So are the
// bytes as stored, so damage is found before anything is decompressed.
std::uint64_t entryChecksum(Header h, const void* stored, std::size_t size) {
  h.checksum = 0;
  return checksumOf(stored, size, checksumOf(&h, sizeof h));
}

bool sensible(const Header& h) {
  if (h.magic != kMagic) return false;
  if (h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide)
    return false;
  if (h.packing != kPlain && h.packing != kZstd) return false;
  if (h.keptW == 0 && h.keptH == 0) return h.keptX == 0 && h.keptY == 0 && h.packing == kPlain;
  return h.keptX >= 0 && h.keptY >= 0 && h.keptW > 0 && h.keptH > 0 &&
         h.keptX + h.keptW <= h.width && h.keptY + h.keptH <= h.height && h.opaque <= 1;
}

// load calls this only after sensible has bounded the sides, so the most it can get there is 16384
// x 16384 x 4 bytes, 1 GiB.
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

// The most a zstd frame of `pixels` bytes can take: anything larger is damage,
// and is not read into memory.
std::uint64_t largestPacked(std::uint64_t pixels) {
#ifdef KENO_HAVE_ZSTD
  return ZSTD_compressBound(pixels);
#else
  (void)pixels;
  return 0;  // this build cannot unpack one: such an entry reads as absent
#endif
}

// The header of an entry whose size agrees with it; `stored` is what follows it.
bool readHeader(int fd, std::uint64_t size, Header& h, std::uint64_t& stored) {
  if (size < sizeof h || !readExactly(fd, &h, sizeof h) || !sensible(h)) return false;
  stored = size - sizeof h;
  if (h.packing == kPlain) return stored == pixelBytes(h);
  return stored > 0 && stored <= largestPacked(pixelBytes(h));
}

// A surface of the kept part's size, rows without padding, or null.
SdlPtr<SDL_Surface> surfaceFor(const Header& h) {
  SdlPtr<SDL_Surface> surface(
      SDL_CreateRGBSurfaceWithFormat(0, h.keptW, h.keptH, 32, kPictureFormat));
  if (surface && static_cast<std::size_t>(surface->pitch) != 4 * static_cast<std::size_t>(h.keptW))
    return nullptr;  // never so for 32-bit pixels: rows are whole words
  return surface;
}

// The zstd frame of `stored` bytes, checked with the header, unpacked into a
// surface of the kept part's size.
SdlPtr<SDL_Surface> readPacked(int fd, const Header& h, std::uint64_t stored) {
#ifdef KENO_HAVE_ZSTD
  std::vector<char> packed(stored);
  if (!readExactly(fd, packed.data(), packed.size())) return nullptr;
  if (entryChecksum(h, packed.data(), packed.size()) != h.checksum) return nullptr;
  SdlPtr<SDL_Surface> surface = surfaceFor(h);
  if (!surface) return nullptr;
  const std::size_t got =
      ZSTD_decompress(surface->pixels, pixelBytes(h), packed.data(), packed.size());
  if (ZSTD_isError(got) || got != pixelBytes(h)) return nullptr;
  return surface;
#else
  (void)fd, (void)h, (void)stored;
  return nullptr;
#endif
}

// The zstd frame of `stored` bytes as it is, checked with the header.
bool readPackedAsStored(int fd, const Header& h, std::uint64_t stored, std::vector<char>& packed) {
#ifdef KENO_HAVE_ZSTD
  packed.resize(stored);
  if (!readExactly(fd, packed.data(), packed.size())) return false;
  return entryChecksum(h, packed.data(), packed.size()) == h.checksum;
#else
  (void)fd, (void)h, (void)stored, (void)packed;
  return false;
#endif
}

// The kept pixels, stored plain, into a surface of their size, checked with the header.
SdlPtr<SDL_Surface> readPlain(int fd, const Header& h) {
  SdlPtr<SDL_Surface> surface = surfaceFor(h);
  if (!surface || !readExactly(fd, surface->pixels, pixelBytes(h))) return nullptr;
  if (entryChecksum(h, surface->pixels, pixelBytes(h)) != h.checksum) return nullptr;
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
  h.packing = kPlain;
  return h;
}

// The bytes an entry stores: the kept pixels as they lie in the picture
// (rows without padding), or a zstd frame of them.
struct StoredBytes {
  const char* data = nullptr;
  std::size_t size = 0;
  std::unique_ptr<char[]> packed;  // holds the zstd frame, when there is one
};

// The kept pixels in one run of memory: rows of 32-bit pixels are whole words,
// so a surface's rows follow each other with no padding between them.
bool pixelsOf(const PreparedPicture& picture, StoredBytes& stored) {
  if (picture.kept.w == 0) return true;
  const SDL_Surface& s = *picture.pixels;
  if (static_cast<std::size_t>(s.pitch) != 4 * static_cast<std::size_t>(s.w)) return false;
  stored.data = static_cast<const char*>(s.pixels);
  stored.size = 4 * static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h);
  return true;
}

// The pixels as one zstd frame, compressed from where they lie; false where
// they cannot be (then they are stored plain). The frame's room is left
// uninitialised: a picture of flat colour packs to a twentieth of its size,
// and only what is written of that room takes memory.
bool compress(StoredBytes& stored) {
#ifdef KENO_HAVE_ZSTD
  if (stored.size == 0) return false;
  const std::size_t room = ZSTD_compressBound(stored.size);
  std::unique_ptr<char[]> packed(new (std::nothrow) char[room]);
  if (!packed) return false;
  const std::size_t size = ZSTD_compress(packed.get(), room, stored.data, stored.size, kZstdLevel);
  if (ZSTD_isError(size)) return false;
  stored.packed = std::move(packed);
  stored.data = stored.packed.get();
  stored.size = size;
  return true;
#else
  (void)stored;
  return false;
#endif
}

// The room a file of `bytes` takes on the usual file system of 4 KiB blocks,
// which is what a player sees the folder take.
long long onDisk(std::uint64_t bytes) {
  constexpr long long kBlock = 4096;
  return (static_cast<long long>(bytes) + kBlock - 1) / kBlock * kBlock;
}

// "s1.5000-0123456789abcdef-1440x960.art": the scale is what comes before the
// first '-'. Names of older versions start with the hash, no scale.
std::string_view scaleOf(std::string_view name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || name.empty() || name[0] != 's') return {};
  return name.substr(0, dash);
}

std::string scaleTag(double scale) {
  char tag[24];
  std::snprintf(tag, sizeof tag, "s%.4f", scale);
  return tag;
}

constexpr std::string_view kEntryEnding = ".art";

bool isEntryName(std::string_view name) {
  return name.size() > kEntryEnding.size() &&
         name.substr(name.size() - kEntryEnding.size()) == kEntryEnding;
}

// An entry in the folder: its name, its room on disk and when it was last drawn.
struct StoredEntry {
  std::string name;
  long long bytes = 0;
  timespec drawn{};
  bool link = false;  // planted, not written by a game
};

bool drawnBefore(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Regular files, and links planted at an entry's name (taking no room; they
// go as entries do, themselves, never what they point to).
std::vector<StoredEntry> entriesIn(const std::filesystem::path& folder) {
  std::vector<StoredEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!isEntryName(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      entries.push_back(
          {entry->d_name, onDisk(static_cast<std::uint64_t>(info.st_size)), info.st_mtim, false});
    } else if (S_ISLNK(info.st_mode)) {
      entries.push_back({entry->d_name, 0, info.st_mtim, true});
    }
  }
  ::closedir(dir);
  return entries;
}

long long totalOf(const std::vector<StoredEntry>& entries) {
  long long total = 0;
  for (const StoredEntry& e : entries) total += e.bytes;
  return total;
}

// Of the scales other than `current`, the one drawn at most recently; a link
// at an entry's name says nothing of what was drawn.
std::string_view previousScale(const std::vector<StoredEntry>& entries, std::string_view current) {
  std::string_view previous;
  timespec latest{};
  for (const StoredEntry& e : entries) {
    const std::string_view scale = scaleOf(e.name);
    if (e.link || scale.empty() || scale == current) continue;
    if (previous.empty() || drawnBefore(latest, e.drawn)) {
      previous = scale;
      latest = e.drawn;
    }
  }
  return previous;
}

// Several threads and games may write the same entry: each writes a temporary
// of its own, which mkostemp creates exclusively under a name of its choosing,
// so a link or a file planted at any name is never written through; the
// rename then replaces whatever is at the entry's name (a link itself, never
// what it points to). Not flushed: an entry a power loss damages fails its
// checksum and is made again.
bool writeEntry(const std::filesystem::path& file, const Header& h, const StoredBytes& stored) {
  std::string name = file.string() + ".tmp.XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = writeExactly(fd, &h, sizeof h) && writeExactly(fd, stored.data, stored.size);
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
  // An empty folder makes store refuse, so nothing is written to the working directory.
  return {};
}

ArtCache::ArtCache(std::filesystem::path folder, Use use, long long mostBytes)
    : folder_(std::move(folder)), use_(use), mostBytes_(mostBytes) {
  if (use_ == Use::ReadOnly || folder_.empty()) return;
  removeLeftovers();
}

std::string ArtCache::keyFor(std::string_view svg, int width, int height, double scale) {
  const std::uint64_t shape =
      (static_cast<std::uint64_t>(width) << 32) | static_cast<std::uint32_t>(height);
  const std::uint64_t h = checksumOf(svg.data(), svg.size(), checksumOf(&shape, sizeof shape));
  char name[64];
  std::snprintf(name, sizeof name, "%s-%016llx-%dx%d", scaleTag(scale).c_str(),
                static_cast<unsigned long long>(h), width, height);
  return name;
}

std::filesystem::path ArtCache::fileFor(const std::string& key) const {
  return folder_ / (key + std::string(kEntryEnding));
}

// Tells only that a file is there; load may still reject it.
bool ArtCache::has(const std::string& key) const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(fileFor(key), ignored);
}

std::optional<PreparedPicture> ArtCache::load(const std::string& key, bool keepPacked) const {
  std::uint64_t size = 0, stored = 0;
  const OpenFile in(openEntry(fileFor(key), size));
  Header h{};
  if (in.fd < 0 || !readHeader(in.fd, size, h, stored)) return std::nullopt;

  PreparedPicture picture;
  picture.drawn = true;
  picture.fromCache = true;
  picture.cached = true;
  picture.cacheKey = key;
  picture.width = h.width;
  picture.height = h.height;
  picture.kept = {h.keptX, h.keptY, h.keptW, h.keptH};
  picture.opaque = h.opaque == 1;
  if (h.keptW == 0) {
    if (entryChecksum(h, nullptr, 0) != h.checksum) return std::nullopt;
  } else if (keepPacked && h.packing == kZstd) {
    if (!readPackedAsStored(in.fd, h, stored, picture.packed)) return std::nullopt;
  } else {
    picture.pixels = h.packing == kZstd ? readPacked(in.fd, h, stored) : readPlain(in.fd, h);
    if (!picture.pixels) return std::nullopt;
  }
  // Read because a frame draws it; the entry is a regular file of ours.
  if (bounded()) ::futimens(in.fd, nullptr);
  return picture;
}

bool ArtCache::unpack(const PreparedPicture& picture, void* pixels, std::size_t bytes) {
#ifdef KENO_HAVE_ZSTD
  const std::size_t kept = 4 * static_cast<std::size_t>(picture.kept.w) * picture.kept.h;
  if (picture.packed.empty() || bytes != kept) return false;
  const std::size_t got =
      ZSTD_decompress(pixels, bytes, picture.packed.data(), picture.packed.size());
  return !ZSTD_isError(got) && got == bytes;
#else
  (void)picture, (void)pixels, (void)bytes;
  return false;
#endif
}

bool ArtCache::store(const std::string& key, const PreparedPicture& picture) const {
  if (folder_.empty() || use_ == Use::ReadOnly || !picture.drawn) return false;
  if (picture.kept.w > 0 && (!picture.pixels || picture.pixels->format->format != kPictureFormat))
    return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  if (bounded() && !ofAScaleKept(key)) return false;
  Header h = headerFor(picture);
  StoredBytes stored;
  if (!pixelsOf(picture, stored)) return false;
  if (use_ == Use::Game && compress(stored)) h.packing = kZstd;
  h.checksum = entryChecksum(h, stored.data, stored.size);
  if (!writeEntry(fileFor(key), h, stored)) return false;
  if (bounded()) {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    if (counted_) {
      bytes_ += onDisk(sizeof h + stored.size);
    } else {
      countEntries();  // this one among them
    }
    keepWithinBound();
  }
  return true;
}

void ArtCache::drawingAt(double scale) const {
  if (!bounded() || folder_.empty()) return;
  std::lock_guard<std::mutex> lock(sizeMutex_);
  const std::vector<StoredEntry> entries = entriesIn(folder_);
  const std::string current = scaleTag(scale);
  const std::string previous(previousScale(entries, current));
  current_ = current;
  previous_ = previous;
  long long kept = 0;
  for (const StoredEntry& e : entries) {
    const std::string_view of = scaleOf(e.name);
    if (!e.link && !of.empty() && (of == current || of == previous)) {
      kept += e.bytes;
    } else {
      ::unlink((folder_ / e.name).c_str());
    }
  }
  bytes_ = kept;
  counted_ = true;
  keepWithinBound();
}

bool ArtCache::ofAScaleKept(const std::string& key) const {
  std::lock_guard<std::mutex> lock(sizeMutex_);
  const std::string_view scale = scaleOf(key);
  return current_.empty() || scale == current_ || (!previous_.empty() && scale == previous_);
}

void ArtCache::markDrawn(const std::string& key) const {
  if (!bounded() || folder_.empty()) return;
  ::utimensat(AT_FDCWD, fileFor(key).c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

long long ArtCache::bytesHeld() const {
  std::lock_guard<std::mutex> lock(sizeMutex_);
  if (!counted_ && bounded() && !folder_.empty()) countEntries();
  return bytes_;
}

// Not as the cache starts: listing the folder and asking the size of each
// entry takes a millisecond that the first frame would wait for.
void ArtCache::countEntries() const {
  bytes_ = totalOf(entriesIn(folder_));
  counted_ = true;
}

namespace {
// Not an entry: the bound and the scales never count it. Its temporaries are
// named as entries' are, so a killed write's go as theirs do.
constexpr std::string_view kFirstFrameName = "first-frame";
}  // namespace

std::string ArtCache::firstFrame() const {
  if (!bounded() || folder_.empty()) return {};
  std::uint64_t size = 0;
  const OpenFile in(openEntry(folder_ / kFirstFrameName, size));
  if (in.fd < 0 || size > kMostFirstBytes) return {};
  std::string lines(size, '\0');
  if (!readExactly(in.fd, lines.data(), lines.size())) return {};
  return lines;
}

void ArtCache::keepFirstFrame(const std::string& lines) const {
  if (!bounded() || folder_.empty() || lines.size() > kMostFirstBytes) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return;
  const std::filesystem::path file = folder_ / kFirstFrameName;
  std::string name = (folder_ / (std::string(kFirstFrameName) + ".art.tmp.XXXXXX")).string();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = writeExactly(fd, lines.data(), lines.size());
  const bool closed = ::close(fd) == 0;
  if (!(written && closed && ::rename(name.c_str(), file.c_str()) == 0)) ::unlink(name.c_str());
}

// Counted afresh, as other games may share the folder. It is trimmed a little
// under the bound, so the entries written next do not each count it again.
void ArtCache::keepWithinBound() const {
  if (bytes_ <= mostBytes_) return;
  std::vector<StoredEntry> entries = entriesIn(folder_);
  std::sort(entries.begin(), entries.end(), [](const StoredEntry& a, const StoredEntry& b) {
    return drawnBefore(a.drawn, b.drawn);
  });
  long long total = totalOf(entries);
  if (total <= mostBytes_) {
    bytes_ = total;
    return;
  }
  const long long target = mostBytes_ - mostBytes_ / 8;
  for (const StoredEntry& e : entries) {
    if (total <= target) break;
    if (::unlink((folder_ / e.name).c_str()) == 0) total -= e.bytes;
  }
  bytes_ = total;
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
