#include "platform/sdl/art_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/svg_rasteriser.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

namespace fs = std::filesystem;

// 40 x 20, transparent but for a half-transparent blue mark, so the entry holds
// a trimmed part that is not opaque.
constexpr const char* kMarkSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect x='10' y='4' width='12' height='8' fill='#0000ff' fill-opacity='0.5'/></svg>";

std::string bytesOf(const platform::PreparedPicture& p) {
  std::string bytes;
  const SDL_Surface& s = *p.pixels;
  for (int y = 0; y < s.h; ++y)
    bytes.append(static_cast<const char*>(s.pixels) + y * s.pitch,
                 4 * static_cast<std::size_t>(s.w));
  return bytes;
}

class ArtCacheTest : public testing::Test {
 protected:
  ArtCacheTest() : cache_(assets_.dir() / "cache") { std::ofstream(svgFile()) << kMarkSvg; }
  fs::path svgFile() const { return assets_.dir() / "mark.svg"; }
  platform::SvgRasteriser::Job job() const { return {svgFile(), 40, 20}; }
  fs::path entry() const {
    for (const auto& e : fs::directory_iterator(cache_.folder())) return e.path();
    return {};
  }

  // Declared before cache_, because members are built in this order and the cache's path comes
  // from the folder made here.
  TestAssets assets_;
  platform::ArtCache cache_;
};

TEST_F(ArtCacheTest, APictureMadeOnceIsReadBackAsItWasMade) {
  const platform::PreparedPicture made = platform::SvgRasteriser::make(job(), &cache_);
  ASSERT_TRUE(made.drawn);
  EXPECT_FALSE(made.fromCache);
  ASSERT_FALSE(entry().empty()) << "stored";

  const platform::PreparedPicture read = platform::SvgRasteriser::make(job(), &cache_);
  ASSERT_TRUE(read.drawn);
  EXPECT_TRUE(read.fromCache);
  EXPECT_EQ(read.width, 40);
  EXPECT_EQ(read.height, 20);
  // The kept part is the area left after trimming, placed within the full 40 x 20. It has to
  // survive the round trip, or the mark would be drawn in the wrong place.
  EXPECT_TRUE(SDL_RectEquals(&read.kept, &made.kept));
  EXPECT_LT(read.kept.w, 40) << "trimmed to the mark";
  EXPECT_FALSE(read.opaque);
  EXPECT_EQ(bytesOf(read), bytesOf(made));
}

// A picture read kept packed unpacks to the very pixels the entry holds, and
// only into room of exactly its size; the page's plain entries come unpacked.
TEST_F(ArtCacheTest, APictureKeptPackedUnpacksToThePixelsItHolds) {
  const platform::ArtCache pageArt(assets_.dir() / "page", platform::ArtCache::Use::PageArt);
  platform::SvgRasteriser::Job read = job();
  read.packedFromCache = true;
  const platform::PreparedPicture made = platform::SvgRasteriser::make(job(), &cache_);
  const platform::PreparedPicture packed = platform::SvgRasteriser::make(read, &cache_);
  ASSERT_TRUE(packed.fromCache);
  EXPECT_EQ(packed.pixels, nullptr);
  ASSERT_FALSE(packed.packed.empty());
  EXPECT_TRUE(SDL_RectEquals(&packed.kept, &made.kept));
  const std::string want = bytesOf(made);
  std::string pixels(want.size(), '\0');
  ASSERT_TRUE(platform::ArtCache::unpack(packed, pixels.data(), pixels.size()));
  EXPECT_EQ(pixels, want);
  std::string larger(want.size() + 4, '\0');
  EXPECT_FALSE(platform::ArtCache::unpack(packed, larger.data(), larger.size()));

  platform::SvgRasteriser::make(job(), &pageArt);
  const platform::PreparedPicture plain = platform::SvgRasteriser::make(read, &pageArt);
  ASSERT_TRUE(plain.fromCache);
  EXPECT_TRUE(plain.packed.empty());
  EXPECT_EQ(bytesOf(plain), want);
}

TEST_F(ArtCacheTest, AnotherSizeScaleOrDrawingIsAnotherEntry) {
  const std::string key = platform::ArtCache::keyFor(kMarkSvg, 40, 20, 1.0);
  EXPECT_NE(platform::ArtCache::keyFor(kMarkSvg, 80, 40, 1.0), key);
  EXPECT_NE(platform::ArtCache::keyFor(kMarkSvg, 40, 20, 2.0), key);
  EXPECT_NE(platform::ArtCache::keyFor(std::string(kMarkSvg) + " ", 40, 20, 1.0), key);
  EXPECT_EQ(platform::ArtCache::keyFor(kMarkSvg, 40, 20, 1.0), key);
}

// Whatever happened to an entry, reading it gives the picture rasterised
// afresh, never garbage, and the entry is whole again afterwards.
TEST_F(ArtCacheTest, ADamagedEntryIsMadeAgainAndRewritten) {
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"emptied", [](std::string& b) { b.clear(); }},
      {"cut in the header", [](std::string& b) { b.resize(10); }},
      {"cut in the pixels", [](std::string& b) { b.resize(b.size() - 7); }},
      {"a byte longer", [](std::string& b) { b.push_back('x'); }},
      {"a pixel changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"a width beyond the kept part",
       [](std::string& b) {
         const std::int32_t narrow = 5;
         std::memcpy(b.data() + 8, &narrow, sizeof narrow);
       }},
      {"a huge kept part",
       [](std::string& b) {
         const std::int32_t huge = 1 << 30;
         std::memcpy(b.data() + 8 + 4 * 4, &huge, sizeof huge);
         std::memcpy(b.data() + 8 + 5 * 4, &huge, sizeof huge);
       }},
      // Edits that still make a sensible header: drawn, they would copy black
      // where the picture is transparent, or shift it.
      {"marked opaque", [](std::string& b) { b[8 + 6 * 4] = 1; }},
      {"the kept part moved", [](std::string& b) { ++b[8 + 2 * 4]; }},
      {"another packing", [](std::string& b) { b[8 + 7 * 4] ^= 1; }},
  };
  // The game's compressed entries and the page's plain ones.
  const platform::ArtCache pageArt(assets_.dir() / "page", platform::ArtCache::Use::PageArt);
  for (const platform::ArtCache* cache :
       {static_cast<const platform::ArtCache*>(&cache_), &pageArt}) {
    const platform::PreparedPicture made = platform::SvgRasteriser::make(job(), cache);
    const fs::path file = fs::directory_iterator(cache->folder())->path();
    const std::string whole = readBytes(file);
    for (const Damage& d : damages) {
      // Read unpacked, or kept packed for its texture: either way checked.
      for (const bool packed : {false, true}) {
        SCOPED_TRACE(cache->folder().filename().string() + ": " + d.name +
                     (packed ? ", kept packed" : ""));
        std::string bytes = whole;
        d.apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        platform::SvgRasteriser::Job read = job();
        read.packedFromCache = packed;
        const platform::PreparedPicture again = platform::SvgRasteriser::make(read, cache);
        ASSERT_TRUE(again.drawn);
        EXPECT_FALSE(again.fromCache) << "read as absent";
        EXPECT_EQ(bytesOf(again), bytesOf(made));
        EXPECT_EQ(readBytes(file), whole) << "written again";
      }
    }
  }
}

// The game's entries are compressed; the page's are plain pixels, which a page
// built without the compression library reads. Both read back the same picture.
TEST_F(ArtCacheTest, TheGamesEntriesAreCompressedAndThePagesPlain) {
  constexpr std::size_t kHeader = 48;
  assets_.writeSolidSvg("wide", 800, 600, "#336699");
  const platform::SvgRasteriser::Job wide{assets_.dir() / "sprites" / "wide.svg", 800, 600};
  const platform::ArtCache pageArt(assets_.dir() / "page", platform::ArtCache::Use::PageArt);
  const platform::PreparedPicture game = platform::SvgRasteriser::make(wide, &cache_);
  const platform::PreparedPicture page = platform::SvgRasteriser::make(wide, &pageArt);
  ASSERT_TRUE(game.cached && page.cached);
  EXPECT_LT(fs::file_size(cache_.folder() / (game.cacheKey + ".art")), 800 * 600 * 4 / 50);
  EXPECT_EQ(fs::file_size(pageArt.folder() / (page.cacheKey + ".art")), kHeader + 800 * 600 * 4);
  for (const fs::path& folder : {cache_.folder(), pageArt.folder()}) {
    const platform::ArtCache readOnly(folder, platform::ArtCache::Use::ReadOnly);
    const platform::PreparedPicture read = platform::SvgRasteriser::make(wide, &readOnly);
    EXPECT_TRUE(read.fromCache) << folder;
    EXPECT_EQ(bytesOf(read), bytesOf(game)) << folder;
  }
}

// What a test plants must never be written through: a file outside the cache.
class ArtCacheBesideAFile : public ArtCacheTest {
 protected:
  ArtCacheBesideAFile() {
    fs::create_directories(outside());
    std::ofstream(precious()) << "not the game's";
    made_ = platform::SvgRasteriser::make(job(), &cache_);
    file_ = entry();
    whole_ = readBytes(file_);
  }
  fs::path outside() const { return assets_.dir() / "outside"; }
  fs::path precious() const { return outside() / "precious.txt"; }
  // The folder's names, and what is outside, as they are now.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(cache_.folder())) found.insert(e.path().filename());
    return found;
  }

  platform::PreparedPicture made_;
  fs::path file_;
  std::string whole_;
};

// A FIFO, a device or a folder in an entry's place is not waited on or read;
// the picture is made afresh and, where the thing in the way can be replaced,
// written as a whole entry in its place.
TEST_F(ArtCacheBesideAFile, SomethingElseAtAnEntrysNameIsNeitherWaitedOnNorWrittenThrough) {
  struct Obstacle {
    const char* name;
    std::function<void(const fs::path&)> plant;
    bool replaceable;
  };
  const fs::path outsideFile = precious();
  const Obstacle obstacles[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, true},
      {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, true},
      {"a link to a file outside", [&](const fs::path& f) { fs::create_symlink(outsideFile, f); },
       true},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
  };
  for (const Obstacle& o : obstacles) {
    SCOPED_TRACE(o.name);
    fs::remove_all(file_);
    o.plant(file_);
    auto making = std::async(std::launch::async,
                             [&] { return platform::SvgRasteriser::make(job(), &cache_); });
    if (making.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Give a reader blocked on the FIFO its writer, so the test can end.
      ::close(::open(file_.c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << "still waiting after 10 s";
    }
    const platform::PreparedPicture again = making.get();
    ASSERT_TRUE(again.drawn);
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(bytesOf(again), bytesOf(made_));
    EXPECT_EQ(again.cached, o.replaceable) << "a picture not in the cache is kept by its maker";
    EXPECT_EQ(readBytes(precious()), "not the game's");
    if (o.replaceable) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
      EXPECT_EQ(readBytes(file_), whole_);
    }
  }
}

// Links at the names a write used to go through (the entry's name and the
// process id) and at names of the present pattern: the outside file is as it was.
TEST_F(ArtCacheBesideAFile, LinksAtTemporaryNamesAreNeverWrittenThrough) {
  fs::remove(file_);
  const std::string base = file_.filename().string();
  for (int n = 0; n < 64; ++n)
    fs::create_symlink(precious(), cache_.folder() / (base + ".tmp" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(n)));
  for (const char* suffix : {".tmp.AAAAAA", ".tmp.XXXXXX", ".tmp"})
    fs::create_symlink(precious(), cache_.folder() / (base + suffix));

  const platform::PreparedPicture again = platform::SvgRasteriser::make(job(), &cache_);
  EXPECT_TRUE(again.cached);
  EXPECT_EQ(readBytes(precious()), "not the game's");
  EXPECT_EQ(readBytes(file_), whole_);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
}

// What a write killed half-way leaves (a temporary of this version or an
// older one, a link planted at such a name) goes when a writable cache starts;
// entries, anything else and what a link points to stay.
TEST_F(ArtCacheBesideAFile, TheTemporariesOfKilledWritesGoWhenTheCacheStarts) {
  const std::string base = file_.filename().string();
  const fs::path folder = cache_.folder();
  std::ofstream(folder / (base + ".tmp.q7Zk2W"), std::ios::binary) << std::string(1 << 20, 'x');
  std::ofstream(folder / (base + ".tmp4242-0"), std::ios::binary) << "older";
  fs::create_symlink(precious(), folder / (base + ".tmp.Link00"));
  fs::create_directory(folder / (base + ".tmp.folder"));
  std::ofstream(folder / "notes.txt") << "the player's";
  const std::set<std::string> kept{base, base + ".tmp.folder", "notes.txt"};

  const platform::ArtCache readOnly(folder, platform::ArtCache::Use::ReadOnly);
  EXPECT_EQ(names().size(), kept.size() + 3) << "a cache that only reads removes nothing";
  const platform::ArtCache writable(folder);
  EXPECT_EQ(names(), kept);
  EXPECT_EQ(readBytes(precious()), "not the game's");
  EXPECT_EQ(readBytes(file_), whole_);
}

TEST_F(ArtCacheTest, AnUnwritableFolderOnlyCostsTheRasterising) {
  // A plain file stands where a folder is needed, so the cache folder cannot be made whatever
  // rights the user running the test has.
  std::ofstream(assets_.dir() / "file") << "in the way";
  const platform::ArtCache blocked(assets_.dir() / "file" / "cache");
  const platform::PreparedPicture made = platform::SvgRasteriser::make(job(), &blocked);
  EXPECT_TRUE(made.drawn);
  // A second try still has to rasterise, which shows that nothing was stored the first time.
  EXPECT_FALSE(platform::SvgRasteriser::make(job(), &blocked).fromCache);
}

// The page's pre-made title art: what is there is read; a picture it lacks is
// made, kept by its maker (not marked as in the cache) and never written.
TEST_F(ArtCacheTest, AReadOnlyCacheGivesWhatItHoldsAndStoresNothing) {
  const platform::PreparedPicture made = platform::SvgRasteriser::make(job(), &cache_);
  const platform::ArtCache readOnly(cache_.folder(), platform::ArtCache::Use::ReadOnly);
  const platform::PreparedPicture read = platform::SvgRasteriser::make(job(), &readOnly);
  EXPECT_TRUE(read.fromCache);
  EXPECT_EQ(bytesOf(read), bytesOf(made));

  const platform::PreparedPicture larger =
      platform::SvgRasteriser::make({svgFile(), 80, 40}, &readOnly);
  ASSERT_TRUE(larger.drawn);
  EXPECT_FALSE(larger.fromCache);
  EXPECT_FALSE(larger.cached) << "it cannot be read back, so it must be kept";
  EXPECT_EQ(std::distance(fs::directory_iterator(cache_.folder()), fs::directory_iterator()), 1);
}

// Entries of small pictures, each of its own drawing, with the time each was
// last drawn set as a test needs it.
class BoundedArtCache : public ArtCacheTest {
 protected:
  platform::SvgRasteriser::Job drawing(int n, double scale = 1.0) {
    const fs::path file = assets_.dir() / ("mark" + std::to_string(n) + ".svg");
    if (!fs::exists(file)) std::ofstream(file) << kMarkSvg << "<!-- " << n << " -->";
    return {file, 40, 20, scale};
  }
  static void drawnSecondsAgo(const fs::path& file, int seconds) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  static std::set<std::string> scalesIn(const fs::path& folder) {
    std::set<std::string> scales;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename();
      if (name.ends_with(".art")) scales.insert(name.substr(0, name.find('-')));
    }
    return scales;
  }
  static long long roomTaken(const fs::path& folder) {
    long long bytes = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      struct stat info {};
      if (::lstat(e.path().c_str(), &info) == 0)
        bytes += std::max<long long>(info.st_size, 512LL * info.st_blocks);
    }
    return bytes;
  }
};

// Starting at a scale keeps its entries and those of the scale drawn at most
// recently before it; older scales, older versions' entries and links at an
// entry's name go; what is not an entry stays.
TEST_F(BoundedArtCache, OnlyTheCurrentAndThePreviousScaleStay) {
  struct Case {
    const char* name;
    int ageOfScale1, ageOfScale2;  // seconds since each was drawn at
    double startingAt;
    std::set<std::string> kept;
  };
  const Case cases[] = {
      {"a new scale keeps the last one", 100, 50, 3.0, {"s3.0000", "s2.0000"}},
      {"the other way round", 50, 100, 3.0, {"s3.0000", "s1.0000"}},
      {"back to a scale of its two", 100, 50, 1.0, {"s1.0000", "s2.0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(cache_.folder());
    const platform::ArtCache cache(cache_.folder());
    for (const double scale : {1.0, 2.0, 3.0}) {
      const platform::PreparedPicture made =
          platform::SvgRasteriser::make(drawing(1, scale), &cache);
      const int age = scale == 1.0 ? c.ageOfScale1 : scale == 2.0 ? c.ageOfScale2 : 200;
      drawnSecondsAgo(cache.folder() / (made.cacheKey + ".art"), age);
    }
    std::ofstream(cache.folder() / "0123456789abcdef-40x20.art") << "an older version's";
    fs::create_symlink(assets_.dir() / "mark1.svg", cache.folder() / "s9.0000-link-1x1.art");
    std::ofstream(cache.folder() / "notes.txt") << "the player's";

    const platform::ArtCache restarted(cache_.folder());
    restarted.drawingAt(c.startingAt);
    EXPECT_EQ(scalesIn(cache_.folder()), c.kept);
    EXPECT_TRUE(fs::exists(cache_.folder() / "notes.txt"));
    EXPECT_TRUE(fs::exists(assets_.dir() / "mark1.svg")) << "a link goes, not what it points to";
  }
}

// Over its bound the entries drawn least recently go, and reading an entry
// (as a frame draws it) counts as drawing it. The folder never holds more.
TEST_F(BoundedArtCache, PastItsBoundTheEntriesDrawnLeastRecentlyGo) {
  constexpr long long kBlock = 4096;  // each small entry takes one
  const platform::ArtCache cache(assets_.dir() / "bounded", platform::ArtCache::Use::Game,
                                 5 * kBlock);
  std::vector<std::string> keys;
  for (int n = 0; n < 5; ++n) {
    keys.push_back(platform::SvgRasteriser::make(drawing(n), &cache).cacheKey);
    drawnSecondsAgo(cache.folder() / (keys.back() + ".art"), 100 - n);
  }
  EXPECT_EQ(roomTaken(cache.folder()), 5 * kBlock) << "at the bound, nothing goes";
  EXPECT_TRUE(platform::SvgRasteriser::make(drawing(0), &cache).fromCache) << "0 drawn again";

  keys.push_back(platform::SvgRasteriser::make(drawing(5), &cache).cacheKey);
  EXPECT_LE(roomTaken(cache.folder()), 5 * kBlock);
  EXPECT_EQ(cache.bytesHeld(), roomTaken(cache.folder()));
  for (int n = 0; n < 6; ++n) {
    const bool kept = n == 0 || n >= 3;  // 1 and 2 were drawn longest ago
    EXPECT_EQ(fs::exists(cache.folder() / (keys[n] + ".art")), kept) << n;
  }
}

// The entries a cache starts over count against its bound from its first
// store: a folder left full by the last run is trimmed then, oldest first.
TEST_F(BoundedArtCache, EntriesFromBeforeItStartedCountAgainstTheBound) {
  constexpr long long kBlock = 4096;
  const fs::path folder = assets_.dir() / "left-full";
  std::vector<std::string> keys;
  {
    const platform::ArtCache lastRun(folder);
    for (int n = 0; n < 5; ++n) {
      keys.push_back(platform::SvgRasteriser::make(drawing(n), &lastRun).cacheKey);
      drawnSecondsAgo(folder / (keys.back() + ".art"), 100 - n);
    }
  }
  const platform::ArtCache cache(folder, platform::ArtCache::Use::Game, 3 * kBlock);
  EXPECT_EQ(cache.bytesHeld(), 5 * kBlock) << "counted before any store";
  keys.push_back(platform::SvgRasteriser::make(drawing(5), &cache).cacheKey);
  EXPECT_LE(roomTaken(folder), 3 * kBlock);
  EXPECT_EQ(cache.bytesHeld(), roomTaken(folder));
  EXPECT_FALSE(fs::exists(folder / (keys[0] + ".art"))) << "the oldest goes";
  EXPECT_TRUE(fs::exists(folder / (keys[5] + ".art"))) << "the new one stays";

  const platform::ArtCache unasked(folder, platform::ArtCache::Use::Game, 2 * kBlock);
  platform::SvgRasteriser::make(drawing(6), &unasked);
  EXPECT_LE(roomTaken(folder), 2 * kBlock) << "the first store counts them itself";
}

// A picture begun before the window opened, at a scale guessed wrong, may be
// finished after the frames settle on another: its entry is not written, so
// the folder still holds only the two scales it keeps.
TEST_F(BoundedArtCache, OnceDrawingAtAScaleNoEntryOfAnotherIsWritten) {
  const platform::ArtCache cache(assets_.dir() / "late");
  const platform::PreparedPicture early = platform::SvgRasteriser::make(drawing(1, 1.0), &cache);
  EXPECT_TRUE(early.cached) << "before any";
  drawnSecondsAgo(cache.folder() / (early.cacheKey + ".art"), 100);
  EXPECT_TRUE(platform::SvgRasteriser::make(drawing(2, 1.5), &cache).cached);
  cache.drawingAt(2.0);
  EXPECT_TRUE(platform::SvgRasteriser::make(drawing(3, 2.0), &cache).cached) << "the current";
  EXPECT_FALSE(platform::SvgRasteriser::make(drawing(4, 3.0), &cache).cached) << "another";
  EXPECT_EQ(scalesIn(cache.folder()), (std::set<std::string>{"s1.5000", "s2.0000"}));
}

// What the first frame drew is kept beside the entries, read back whole,
// never counted as one, and anything too large to be ours reads as nothing.
TEST_F(BoundedArtCache, WhatTheFirstFrameDrewIsKeptBesideTheEntries) {
  const fs::path folder = assets_.dir() / "kept";
  const platform::ArtCache cache(folder);
  EXPECT_EQ(cache.firstFrame(), "") << "nothing kept yet";
  cache.keepFirstFrame("TitleBackdrop 0\nPlay 1\n");
  EXPECT_EQ(cache.firstFrame(), "TitleBackdrop 0\nPlay 1\n");
  EXPECT_EQ(cache.bytesHeld(), 0);
  cache.drawingAt(2.0);
  EXPECT_EQ(cache.firstFrame(), "TitleBackdrop 0\nPlay 1\n") << "no scale's entry";

  std::ofstream(folder / "first-frame")
      << std::string(platform::ArtCache::kMostFirstBytes + 1, 'x');
  EXPECT_EQ(cache.firstFrame(), "");
  EXPECT_EQ(platform::ArtCache(folder, platform::ArtCache::Use::ReadOnly).firstFrame(), "");
}

TEST(ArtCacheFolder, IsTheUsersCacheFolderWithAnEmptySettingCountedAsUnset) {
  const ScopedEnv home("HOME", "/home/player");
  {
    const ScopedEnv cache("XDG_CACHE_HOME", "/var/cache/player");
    EXPECT_EQ(platform::ArtCache::defaultFolder(), fs::path("/var/cache/player/keno/art"));
  }
  // The cast gives both list elements one type, which the loop's list needs. The null stands for a
  // variable that is not set at all.
  for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
    const ScopedEnv cache("XDG_CACHE_HOME", unset);
    EXPECT_EQ(platform::ArtCache::defaultFolder(), fs::path("/home/player/.cache/keno/art"));
  }
}

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

// A window drawing three solid pictures, its art cached in `cache`; the
// window opens `windowAfter` the canvas is made (the art begun meanwhile).
std::unique_ptr<platform::SdlBackend> openCached(
    const TestAssets& assets, std::span<const platform::SpriteInfo> sprites, const fs::path& cache,
    int workers, long long budget = platform::ArtMaking{}.budgetBytes,
    std::chrono::milliseconds windowAfter = std::chrono::milliseconds(0)) {
  static constexpr platform::FontInfo kFonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};
  platform::SdlOptions options;
  options.assetDir = assets.dir();
  options.sprites = sprites;
  options.fonts = kFonts;
  options.artWorkers = workers;
  options.artCacheFolder = cache;
  options.artBudgetBytes = budget;
  std::string error;
  auto backend = platform::SdlBackend::prepare(options);
  std::this_thread::sleep_for(windowAfter);
  const bool opened = backend->open(options, error);
  EXPECT_TRUE(opened) << error;
  return opened ? std::move(backend) : nullptr;
}

void expectColourNear(platform::Color got, platform::Color want, int tolerance,
                      const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// Goes by way of a PNG in the asset folder, so it sees what the window really shows and not what
// the canvas was told to draw. A later call overwrites the file.
platform::Color pixelOf(platform::SdlBackend& backend, const TestAssets& assets, int x, int y) {
  const auto file = assets.dir() / "shot.png";
  std::string error;
  EXPECT_TRUE(backend.screenshot(file, error)) << error;
  return Picture::load(file).at(x, y);
}

// The parameter is the number of art workers, so the tests hold both with and without background
// threads.
class CachedArtInAWindow : public testing::TestWithParam<int> {
 protected:
  CachedArtInAWindow() {
    assets_.writeSolidSvg("red", 100, 100, "#ff0000");
    assets_.writeSolidSvg("green", 100, 100, "#00ff00");
    assets_.writeSolidSvg("blue", 100, 100, "#0000ff");
  }
  void drawFrame(platform::SdlBackend& backend, std::initializer_list<int> sprites) {
    backend.beginFrame();
    // Sprites stand 150 apart and are 100 wide: red starts at x 100, green at 250 and blue at 400.
    // Their middles are at 150, 300 and 450, the points where the tests take their pixels.
    for (const int s : sprites) backend.canvas().sprite(s, 0, 100 + 150 * s, 100);
    backend.endFrame();
  }

  static constexpr platform::SpriteInfo kSprites[] = {{"Red", "red", 1, 100, 100, 0, 0},
                                                      {"Green", "green", 1, 100, 100, 0, 0},
                                                      {"Blue", "blue", 1, 100, 100, 0, 0}};
  TestAssets assets_;
  fs::path cache_ = assets_.dir() / "cache";
};

TEST_P(CachedArtInAWindow, ASecondRunDrawsThePicturesFromTheCache) {
  for (const int run : {1, 2}) {
    // The window of the first run closes at the end of its turn, so the second starts with no
    // pictures in memory and has just the folder to read from.
    auto backend = openCached(assets_, kSprites, cache_, GetParam());
    ASSERT_NE(backend, nullptr);
    drawFrame(*backend, {0, 1, 2});
    const auto& stats = backend->sdlCanvas().stats();
    // This counts pictures made ready by either way, so it is 3 in both runs; cachedFrames tells
    // how many of them were read.
    EXPECT_EQ(stats.rasterisedFrames, 3) << "run " << run;
    EXPECT_EQ(stats.cachedFrames, run == 1 ? 0 : 3) << "run " << run;
    expectColourNear(pixelOf(*backend, assets_, 150, 150), platform::colors::kRed, 2, "red");
    expectColourNear(pixelOf(*backend, assets_, 450, 150), platform::Color{0, 0, 255}, 2, "blue");
  }
}

// A large picture read back goes straight into its texture (on the software
// renderer, as here): it draws as the rasterised one did, row for row. So
// does one read back while the window opened, put into its texture aside.
TEST_P(CachedArtInAWindow, ALargePictureReadBackDrawsAsItWasRasterised) {
  std::ofstream(assets_.dir() / "sprites" / "halves.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='500' viewBox='0 0 600 500'>"
         "<rect width='600' height='500' fill='#0000ff'/>"
         "<rect width='300' height='250' fill='#ff0000'/></svg>";
  static constexpr platform::SpriteInfo kLarge[] = {{"Halves", "halves", 1, 600, 500, 0, 0}};
  static_assert(600 * 500 >= platform::SvgRasteriser::kLargePixels);
  for (const int run : {1, 2, 3}) {
    SCOPED_TRACE(run == 1 ? "rasterised" : run == 2 ? "read back" : "read back before the window");
    auto backend =
        openCached(assets_, kLarge, cache_, GetParam(), platform::ArtMaking{}.budgetBytes,
                   run == 3 ? std::chrono::milliseconds(300) : std::chrono::milliseconds(0));
    ASSERT_NE(backend, nullptr);
    backend->beginFrame();
    backend->canvas().sprite(0, 0, 20, 30);
    backend->endFrame();
    const auto& stats = backend->sdlCanvas().stats();
    EXPECT_EQ(stats.cachedFrames, run == 1 ? 0 : 1);
    EXPECT_EQ(stats.artBytes, 600 * 500 * 4);
    const platform::Color blue{0, 0, 255};
    expectColourNear(pixelOf(*backend, assets_, 21, 31), platform::colors::kRed, 2, "top left");
    expectColourNear(pixelOf(*backend, assets_, 318, 278), platform::colors::kRed, 2, "red's end");
    expectColourNear(pixelOf(*backend, assets_, 322, 31), blue, 2, "top right");
    expectColourNear(pixelOf(*backend, assets_, 21, 282), blue, 2, "bottom left");
    expectColourNear(pixelOf(*backend, assets_, 618, 528), blue, 2, "bottom right");
  }
}

// Leaving a screen lets its pictures go; drawing them again reads them back.
TEST_P(CachedArtInAWindow, AScreenChangeReleasesWhatTheNewScreenDoesNotDraw) {
  auto backend = openCached(assets_, kSprites, cache_, GetParam());
  ASSERT_NE(backend, nullptr);
  const auto& stats = backend->sdlCanvas().stats();
  drawFrame(*backend, {0, 1});
  EXPECT_EQ(stats.artBytes, 2 * 100 * 100 * 4);

  backend->canvas().screenChanged();
  drawFrame(*backend, {2});
  EXPECT_EQ(stats.releasedFrames, 2);
  EXPECT_EQ(stats.artBytes, 100 * 100 * 4) << "only the new screen's picture";
  expectColourNear(pixelOf(*backend, assets_, 450, 150), platform::Color{0, 0, 255}, 2,
                   "the new screen");

  backend->canvas().screenChanged();
  drawFrame(*backend, {0, 2});
  EXPECT_EQ(stats.releasedFrames, 2) << "everything drawn is kept";
  EXPECT_GE(stats.cachedFrames, 1) << "red read back";
  expectColourNear(pixelOf(*backend, assets_, 150, 150), platform::colors::kRed, 2, "red again");
}

// Within a screen, a picture no frame has drawn for two seconds goes (a bonus
// round's doors once it is done), and comes back from the cache when drawn.
TEST_P(CachedArtInAWindow, APictureNotDrawnForTwoSecondsGoes) {
  auto backend = openCached(assets_, kSprites, cache_, GetParam());
  ASSERT_NE(backend, nullptr);
  const auto& stats = backend->sdlCanvas().stats();
  drawFrame(*backend, {0, 1});
  for (int frame = 0; frame < 60; ++frame) drawFrame(*backend, {1});
  EXPECT_EQ(stats.releasedFrames, 0) << "a second is not long enough";
  for (int frame = 0; frame < 2 * 60; ++frame) drawFrame(*backend, {1});
  EXPECT_EQ(stats.releasedFrames, 1);
  EXPECT_EQ(stats.artBytes, 100 * 100 * 4) << "green, drawn all along, stays";
  drawFrame(*backend, {0, 1});
  EXPECT_GE(stats.cachedFrames, 1) << "red read back";
  expectColourNear(pixelOf(*backend, assets_, 150, 150), platform::colors::kRed, 2, "red again");
}

// Over its budget the art lets the least recently drawn picture go first, but
// never one the frame draws.
TEST_P(CachedArtInAWindow, OverItsBudgetTheLeastRecentlyDrawnPictureGoes) {
  constexpr long long kTwoPictures = 2 * 100 * 100 * 4;
  auto backend = openCached(assets_, kSprites, cache_, GetParam(), kTwoPictures);
  ASSERT_NE(backend, nullptr);
  const auto& stats = backend->sdlCanvas().stats();
  drawFrame(*backend, {0});
  drawFrame(*backend, {1});
  // The third picture takes the total to 120,000 bytes against a budget of 80,000. Red was drawn
  // longest ago, so letting it go is enough.
  drawFrame(*backend, {2});
  EXPECT_EQ(stats.releasedFrames, 1);
  EXPECT_LE(stats.artBytes, kTwoPictures);
  drawFrame(*backend, {1, 2});
  EXPECT_EQ(stats.releasedFrames, 1) << "green and blue were kept, red went";

  // The budget gives way here: all three are in use in one frame, so the total stays 40,000 bytes
  // over it.
  drawFrame(*backend, {0, 1, 2});
  EXPECT_EQ(stats.artBytes, 3 * 100 * 100 * 4) << "a frame keeps all it draws";
  expectColourNear(pixelOf(*backend, assets_, 150, 150), platform::colors::kRed, 2, "red");
  expectColourNear(pixelOf(*backend, assets_, 300, 150), platform::colors::kGreen, 2, "green");
}

// Three solid 100 x 100 pictures, each a sprite of one frame.
constexpr platform::SpriteInfo kRedGreenBlue[] = {{"Red", "red", 1, 100, 100, 0, 0},
                                                  {"Green", "green", 1, 100, 100, 0, 0},
                                                  {"Blue", "blue", 1, 100, 100, 0, 0}};

void writeRedGreenBlue(TestAssets& assets) {
  assets.writeSolidSvg("red", 100, 100, "#ff0000");
  assets.writeSolidSvg("green", 100, 100, "#00ff00");
  assets.writeSolidSvg("blue", 100, 100, "#0000ff");
}

// Only what a frame drew is written: a picture no frame has drawn is not
// rasterised ahead, however long the window stays up.
TEST(CachedArtInTheBackground, OnlyWhatAFrameDrewIsWritten) {
  TestAssets assets;
  writeRedGreenBlue(assets);
  const auto& kSprites = kRedGreenBlue;
  const fs::path cache = assets.dir() / "cache";
  auto backend = openCached(assets, kSprites, cache, 2);
  ASSERT_NE(backend, nullptr);
  auto entries = [&] {
    std::error_code ignored;
    if (!fs::exists(cache, ignored)) return 0L;
    return static_cast<long>(
        std::distance(fs::directory_iterator(cache), fs::directory_iterator()));
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  do {
    backend->beginFrame();
    backend->canvas().sprite(0, 0, 100, 100);
    backend->endFrame();
  } while (std::chrono::steady_clock::now() < until);
  EXPECT_EQ(entries(), 1) << "red alone";

  backend->beginFrame();
  backend->canvas().sprite(2, 0, 400, 100);
  backend->endFrame();
  EXPECT_EQ(backend->sdlCanvas().stats().cachedFrames, 0) << "blue was rasterised as it was drawn";
  EXPECT_EQ(entries(), 2);
  expectColourNear(pixelOf(*backend, assets, 450, 150), platform::Color{0, 0, 255}, 2, "blue");
}

// A run begins what the last run's first frame drew before any frame asks for
// it: the pictures come from the cache while nothing is drawn.
TEST(CachedArtInTheBackground, TheLastRunsFirstFrameIsBegunBeforeAnyFrameAsks) {
  TestAssets assets;
  writeRedGreenBlue(assets);
  const auto& kSprites = kRedGreenBlue;
  const fs::path cache = assets.dir() / "cache";
  {
    auto backend = openCached(assets, kSprites, cache, 2);
    ASSERT_NE(backend, nullptr);
    for (const int sprite : {0, 2, 1}) {
      backend->beginFrame();
      backend->canvas().sprite(sprite, 0, 100, 100);
      if (sprite != 1) backend->canvas().sprite(2 - sprite, 0, 300, 100);
      backend->endFrame();
    }
  }
  auto backend = openCached(assets, kSprites, cache, 2);
  ASSERT_NE(backend, nullptr);
  const auto& stats = backend->sdlCanvas().stats();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  auto frames = [&](auto&& more) {
    while (more()) {
      backend->beginFrame();
      backend->endFrame();
    }
  };
  frames([&] { return stats.rasterisedFrames < 2 && std::chrono::steady_clock::now() < until; });
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  frames([&] { return std::chrono::steady_clock::now() < settled; });
  EXPECT_EQ(stats.rasterisedFrames, 2) << "red and blue, which the first frame drew, not green";
  EXPECT_EQ(stats.cachedFrames, 2);
}

// The texts the last run's first frame drew are rendered as the faces open,
// off the frame's thread, and draw exactly as if the frame had rendered them.
TEST(CachedArtInTheBackground, TheLastRunsFirstTextsAreRenderedBeforeTheFrameDrawsThem) {
  TestAssets assets;
  assets.writeSolidSvg("red", 100, 100, "#ff0000");
  static constexpr platform::SpriteInfo kSprites[] = {{"Red", "red", 1, 100, 100, 0, 0}};
  const fs::path cache = assets.dir() / "cache";
  std::vector<std::string> shots;
  for (const int run : {1, 2}) {
    auto backend = openCached(assets, kSprites, cache, 2);
    ASSERT_NE(backend, nullptr);
    backend->beginFrame();
    backend->canvas().sprite(0, 0, 100, 100);
    backend->canvas().text("HELLO 1¢", 0, platform::colors::kWhite, 480, 300,
                           platform::Align::Center);
    backend->canvas().text("$25", 0, platform::colors::kYellow, 480, 400, platform::Align::Left);
    backend->endFrame();
    EXPECT_EQ(backend->sdlCanvas().stats().renderedTexts, run == 1 ? 2 : 0) << "run " << run;
    const auto file = assets.dir() / ("run" + std::to_string(run) + ".png");
    std::string error;
    ASSERT_TRUE(backend->screenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    shots.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(shots[0], shots[1]) << "the same pixels";
}

// A large picture a worker made reaches the frame before its entry is
// written; once the entry is there, the picture may go as any cached one.
TEST(CachedArtInTheBackground, ALargePictureIsShownBeforeItIsStoredAndMayGoOnceItIs) {
  TestAssets assets;
  assets.writeSolidSvg("wall", 600, 500, "#ff0000");
  static constexpr platform::SpriteInfo kSprites[] = {{"Wall", "wall", 1, 600, 500, 0, 0}};
  static constexpr platform::FontInfo kFonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};
  static constexpr platform::SpriteId kFirst[] = {0};
  const fs::path cache = assets.dir() / "cache";
  platform::SdlOptions options;
  options.assetDir = assets.dir();
  options.sprites = kSprites;
  options.fonts = kFonts;
  options.artWorkers = 2;
  options.artCacheFolder = cache;
  options.firstArt = kFirst;
  std::string error;
  auto backend = platform::SdlBackend::create(options, error);
  ASSERT_NE(backend, nullptr) << error;
  const auto& stats = backend->sdlCanvas().stats();
  auto frame = [&](bool wall) {
    backend->beginFrame();
    if (wall) backend->canvas().sprite(0, 0, 0, 0);
    backend->endFrame();
  };
  auto stored = [&] {
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(cache, ignored))
      if (e.path().extension() == ".art") return true;
    return false;
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do frame(true);
  while (!stored() && std::chrono::steady_clock::now() < until);
  ASSERT_TRUE(stored());
  frame(true);
  EXPECT_EQ(stats.rasterisedFrames, 1);
  EXPECT_EQ(stats.cachedFrames, 0);

  // The canvas hears of the entry between frames, once the worker has noted
  // it, a moment after the file is there: until then the picture stays.
  const auto heard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    backend->canvas().screenChanged();
    frame(false);
    if (stats.releasedFrames > 0 || std::chrono::steady_clock::now() > heard) break;
    frame(true);
  }
  EXPECT_EQ(stats.releasedFrames, 1) << "the cache can give it back";
  frame(true);
  EXPECT_EQ(stats.cachedFrames, 1) << "and does";
}

// Where the cache cannot hold a picture (there is none, or it cannot be
// written), letting it go would cost its rasterising again: all stay.
TEST(UncachedArtInAWindow, KeepsEveryPictureItMade) {
  TestAssets assets;
  assets.writeSolidSvg("red", 100, 100, "#ff0000");
  assets.writeSolidSvg("green", 100, 100, "#00ff00");
  std::ofstream(assets.dir() / "file") << "in the way";
  static constexpr platform::SpriteInfo kSprites[] = {{"Red", "red", 1, 100, 100, 0, 0},
                                                      {"Green", "green", 1, 100, 100, 0, 0}};
  for (const fs::path& cache : {fs::path(), assets.dir() / "file" / "cache"}) {
    SCOPED_TRACE(cache.empty() ? "no cache" : "an unwritable cache");
    // One worker and a budget of a single byte. Together with the screen changes below, both
    // reasons for letting a picture go apply, and neither may win.
    auto backend = openCached(assets, kSprites, cache, 1, 1);
    ASSERT_NE(backend, nullptr);
    for (const int s : {0, 1}) {
      backend->canvas().screenChanged();
      backend->beginFrame();
      backend->canvas().sprite(s, 0, 100, 100);
      backend->endFrame();
    }
    // Red is not drawn on the second screen and the total is far over the budget, yet both
    // pictures stay at 80,000 bytes.
    EXPECT_EQ(backend->sdlCanvas().stats().releasedFrames, 0);
    EXPECT_EQ(backend->sdlCanvas().stats().artBytes, 2 * 100 * 100 * 4);
  }
}

// A picture kept as a texture is read once but drawn on every frame: the
// cache learns it was drawn as the screen is left, so it is not the first to go.
TEST_P(CachedArtInAWindow, APictureKeptAsATextureIsMarkedDrawnAsItsScreenIsLeft) {
  auto backend = openCached(assets_, kSprites, cache_, GetParam());
  ASSERT_NE(backend, nullptr);
  drawFrame(*backend, {0});
  ASSERT_EQ(std::distance(fs::directory_iterator(cache_), fs::directory_iterator()), 1);
  const fs::path red = fs::directory_iterator(cache_)->path();
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(red, longAgo);
  drawFrame(*backend, {0});
  backend->canvas().screenChanged();
  drawFrame(*backend, {2});
  EXPECT_GT(fs::last_write_time(red), longAgo + std::chrono::minutes(59));
}

// 0 runs without workers and 2 with them; the names come out as 0workers and 2workers.
INSTANTIATE_TEST_SUITE_P(Workers, CachedArtInAWindow, testing::Values(0, 2),
                         [](const auto& info) { return std::to_string(info.param) + "workers"; });

}  // namespace
}  // namespace sdltest
