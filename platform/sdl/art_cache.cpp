/*
 * Turns a picture into one file and back: a fixed header, then the kept pixels row after row
 * without padding. keyFor makes the name under which has, load and store find the entry. load
 * trusts nothing until the header, the exact file size and the pixel checksum agree, and store
 * writes exactly what those tests expect, so the two must change together. The methods share no
 * changing state except the counter that names store's temporary files.
 */
#include "platform/sdl/art_cache.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace platform {

namespace {

// Its last character changes with the layout or the pixel format.
constexpr std::array<char, 8> kMagic{'K', 'E', 'N', 'O', 'A', 'R', 'T', '2'};
constexpr int kLargestSide = 16384;

// Written and read as raw memory, so field order and sizes are the file's layout, in the machine's
// own byte order. The fields fill 48 bytes.
struct Header {
  std::array<char, 8> magic;
  std::int32_t width, height;
  std::int32_t keptX, keptY, keptW, keptH;
  std::uint32_t opaque;
  // Fills the four bytes before the 8-byte checksum that would otherwise be implicit padding;
  // store writes it as zero.
  std::uint32_t unused;
  std::uint64_t checksum;  // of the pixels
};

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

bool sensible(const Header& h) {
  if (h.magic != kMagic) return false;
  if (h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide) return false;
  // A picture with nothing kept is valid only with its position at zero too. If just one side is
  // zero, the test below rejects it.
  if (h.keptW == 0 && h.keptH == 0) return h.keptX == 0 && h.keptY == 0;
  return h.keptX >= 0 && h.keptY >= 0 && h.keptW > 0 && h.keptH > 0 &&
         h.keptX + h.keptW <= h.width && h.keptY + h.keptH <= h.height && h.opaque <= 1;
}

// load calls this only after sensible has bounded the sides, so the most it can get there is 16384
// x 16384 x 4 bytes, 1 GiB.
std::uint64_t pixelBytes(const Header& h) {
  return 4ull * static_cast<std::uint64_t>(h.keptW) * static_cast<std::uint64_t>(h.keptH);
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

ArtCache::ArtCache(std::filesystem::path folder, bool writable)
    : folder_(std::move(folder)), writable_(writable) {}

std::string ArtCache::keyFor(std::string_view svg, int width, int height) {
  // Width fills the high half and height the low, so 800x600 and 600x800 give different seeds. The
  // cast keeps a negative height from spreading its sign over the width.
  const std::uint64_t shape = (static_cast<std::uint64_t>(width) << 32) | static_cast<std::uint32_t>(height);
  const std::uint64_t h = checksumOf(svg.data(), svg.size(), checksumOf(&shape, sizeof shape));
  // 16 hex digits, a dash, and two positive sizes of up to ten digits around an x make 38
  // characters, plus the terminator.
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(h), width,
                height);
  return name;
}

std::filesystem::path ArtCache::fileFor(const std::string& key) const { return folder_ / (key + ".art"); }

// Tells only that a file is there; load may still reject it.
bool ArtCache::has(const std::string& key) const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(fileFor(key), ignored);
}

std::optional<PreparedPicture> ArtCache::load(const std::string& key) const {
  // Opened at its end so that tellg gives the size; a failed tellg gives -1, which the header-size
  // test turns away.
  std::ifstream in(fileFor(key), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  Header h{};
  if (size < static_cast<std::streamoff>(sizeof h)) return std::nullopt;
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || !sensible(h)) return std::nullopt;
  // Tested before the surface is allocated. A kept area of 10x5 needs exactly 48 + 200 = 248
  // bytes; shorter and longer files both fail.
  if (static_cast<std::uint64_t>(size) != sizeof h + pixelBytes(h)) return std::nullopt;

  PreparedPicture picture;
  picture.drawn = true;
  picture.fromCache = true;
  picture.cached = true;
  picture.width = h.width;
  picture.height = h.height;
  picture.kept = {h.keptX, h.keptY, h.keptW, h.keptH};
  picture.opaque = h.opaque == 1;
  // With nothing kept there are no pixels to read, and the picture is returned with a null
  // surface.
  if (h.keptW == 0) return picture;
  picture.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, h.keptW, h.keptH, 32, kPictureFormat));
  if (!picture.pixels) return std::nullopt;
  SDL_Surface& s = *picture.pixels;
  const std::size_t row = 4 * static_cast<std::size_t>(h.keptW);
  auto* pixels = static_cast<char*>(s.pixels);
  // SDL may pad its rows. Without padding one read fills the surface; otherwise each row is read
  // to its own start.
  if (static_cast<std::size_t>(s.pitch) == row) {
    if (!in.read(pixels, static_cast<std::streamsize>(pixelBytes(h)))) return std::nullopt;
  } else {
    for (int y = 0; y < s.h; ++y) {
      if (!in.read(pixels + y * s.pitch, static_cast<std::streamsize>(row))) return std::nullopt;
    }
  }
  std::uint64_t sum = 0;
  if (static_cast<std::size_t>(s.pitch) == row) {
    sum = checksumOf(pixels, pixelBytes(h));
  } else {
    // The stored checksum covers unpadded rows, so the padding has to be left out here as well.
    std::vector<char> packed(pixelBytes(h));
    for (int y = 0; y < s.h; ++y) std::memcpy(packed.data() + y * row, pixels + y * s.pitch, row);
    sum = checksumOf(packed.data(), packed.size());
  }
  if (sum != h.checksum) return std::nullopt;
  return picture;
}

bool ArtCache::store(const std::string& key, const PreparedPicture& picture) const {
  if (folder_.empty() || !writable_ || !picture.drawn) return false;
  // The file does not record the pixel format, and load assumes kPictureFormat, so other formats
  // are refused.
  if (picture.kept.w > 0 && (!picture.pixels || picture.pixels->format->format != kPictureFormat))
    return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;

  Header h{};
  h.magic = kMagic;
  h.width = picture.width;
  h.height = picture.height;
  h.keptX = picture.kept.x;
  h.keptY = picture.kept.y;
  h.keptW = picture.kept.w;
  h.keptH = picture.kept.h;
  h.opaque = picture.opaque ? 1 : 0;
  std::vector<char> packed(pixelBytes(h));
  if (picture.kept.w > 0) {
    const SDL_Surface& s = *picture.pixels;
    // The surface has to measure exactly kept.w by kept.h, because packed is sized from those.
    const std::size_t row = 4 * static_cast<std::size_t>(s.w);
    for (int y = 0; y < s.h; ++y)
      std::memcpy(packed.data() + y * row, static_cast<const char*>(s.pixels) + y * s.pitch, row);
  }
  h.checksum = checksumOf(packed.data(), packed.size());

  // Several threads and games may write the same entry: each its own temporary.
  static std::atomic<unsigned> written{0};
  const std::filesystem::path file = fileFor(key);
  std::filesystem::path temporary = file;
  // The process id keeps games apart and the counter keeps threads apart. The temporary sits
  // beside the entry, so the rename stays within one filesystem.
  temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(written++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    // Flushing here brings out a late write error, such as a full disk, before the rename can put
    // a partial file in place.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // Runs after the block has closed the stream, and replaces an existing entry of the same name.
  std::filesystem::rename(temporary, file, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace platform
