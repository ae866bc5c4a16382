/*
 * Checks that SVG art comes out the same whether it is made at once or by worker threads. Surfaces
 * built by hand go through preparePicture, which must turn them to the frame's format, drop empty
 * margins and tell opaque pictures from blended ones. SVGs written to a test's own folder are then
 * requested from SvgRasteriser under ids and collected with takeFinished or take, each id once.
 * Last, two SdlBackend windows, one with no workers and one with two, draw the same frames and
 * their screenshots are compared byte by byte.
 */
#include "platform/sdl/svg_rasteriser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/prepared_picture.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

std::string squareSvg(const char* colour) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' "
             "viewBox='0 0 10 10'><rect width='10' height='10' fill='") +
         colour + "'/></svg>";
}

// The colour of a picture's first pixel, as "r,g,b".
std::string firstPixel(const SDL_Surface& picture) {
  // Reads one 32-bit word, so the surface must have four bytes a pixel. SDL_GetRGB unpacks it by
  // the surface's own format, so the answer does not depend on the channel order.
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(*static_cast<const Uint32*>(picture.pixels), picture.format, &r, &g, &b);
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

// A picture in the SVG loader's byte order (R, G, B, A), every pixel `rgba`
// but a fully transparent one where `clearCorner` says.
platform::SdlPtr<SDL_Surface> loaderPicture(int w, int h, Uint32 rgba, bool clearCorner) {
  platform::SdlPtr<SDL_Surface> picture(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
  // rgba is written 0xRRGGBBAA whatever the machine: 0x11223344 gives red 0x11, green 0x22, blue
  // 0x33 and alpha 0x44.
  const Uint32 word =
      SDL_MapRGBA(picture->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255);
  SDL_FillRect(picture.get(), nullptr, word);
  if (clearCorner) {
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(picture.get(), &corner, 0);
  }
  return picture;
}

// The pitch is in bytes and may include padding, so the row step is pitch / 4 words rather than
// the width.
Uint32 pixelAt(const SDL_Surface& picture, int x, int y) {
  return static_cast<const Uint32*>(picture.pixels)[y * picture.pitch / 4 + x];
}

// A full-screen backdrop is kept whole: turned to the frame's format where it
// lies, never held twice, with every channel where the frame wants it.
TEST(PreparedPicture, APictureKeptWholeIsTurnedToTheFramesFormatInItsOwnMemory) {
  auto whole = loaderPicture(64, 40, 0x11223344, false);
  const void* memory = whole->pixels;
  const platform::PreparedPicture prepared = platform::preparePicture(std::move(whole));
  ASSERT_TRUE(prepared.drawn);
  ASSERT_TRUE(prepared.pixels);
  EXPECT_EQ(prepared.pixels->pixels, memory);
  EXPECT_EQ(prepared.pixels->format->format, platform::kPictureFormat);
  // The last pixel shows that the conversion reached the end of the picture: 0x11223344 in R, G,
  // B, A order is 0x44112233 with alpha in front.
  EXPECT_EQ(pixelAt(*prepared.pixels, 63, 39), 0x44112233u) << "A, R, G, B";
  EXPECT_FALSE(prepared.opaque);
  EXPECT_EQ(prepared.bytes(), 4LL * 64 * 40);

  EXPECT_TRUE(platform::preparePicture(loaderPicture(8, 8, 0x0A0B0CFF, false)).opaque);
  EXPECT_FALSE(platform::preparePicture(loaderPicture(8, 8, 0x0A0B0CFF, true)).opaque)
      << "one clear pixel, and the picture is blended";
}

// A picture mostly empty keeps only what shows, converted as it is copied.
TEST(PreparedPicture, APictureMostlyEmptyKeepsOnlyWhatShowsInTheFramesFormat) {
  auto sparse = loaderPicture(40, 40, 0, false);
  SDL_Rect dot{10, 12, 4, 3};
  SDL_FillRect(sparse.get(), &dot, SDL_MapRGBA(sparse->format, 0x55, 0x66, 0x77, 0x88));
  const platform::PreparedPicture prepared = platform::preparePicture(std::move(sparse));
  ASSERT_TRUE(prepared.pixels);
  EXPECT_FALSE(prepared.pixelsHeldBy);
  // The box is the dot with one pixel of margin on each side: x 10 - 1 = 9, y 12 - 1 = 11, width 4
  // + 2 = 6, height 3 + 2 = 5. The dot therefore starts at 1, 1 in the kept pixels.
  EXPECT_EQ(prepared.kept.x, 9);
  EXPECT_EQ(prepared.kept.y, 11);
  EXPECT_EQ(prepared.kept.w, 6);
  EXPECT_EQ(prepared.kept.h, 5);
  EXPECT_EQ(prepared.pixels->format->format, platform::kPictureFormat);
  EXPECT_EQ(pixelAt(*prepared.pixels, 1, 1), 0x88556677u);
  EXPECT_EQ(pixelAt(*prepared.pixels, 0, 0), 0u) << "the transparent margin round it";
}

// The parameter is the number of workers, so each test runs with none, one and three.
class SvgRasteriserWork : public testing::TestWithParam<int> {
 protected:
  SvgRasteriserWork() {
    std::ofstream(assets_.dir() / "red.svg") << squareSvg("#ff0000");
    std::ofstream(assets_.dir() / "blue.svg") << squareSvg("#0000ff");
    std::ofstream(assets_.dir() / "broken.svg") << "<svg nonsense";
  }
  // A broken picture leaves SDL's error text in this thread's storage, which
  // SDL_Quit would free in the game.
  void TearDown() override { SDL_TLSCleanup(); }
  // An empty name must stay an empty path; joined to the folder it would name the folder itself.
  platform::SvgRasteriser::Job job(const char* file, int size) const {
    return {file[0] ? assets_.dir() / file : std::filesystem::path(), size, size};
  }

  TestAssets assets_;
};

TEST_P(SvgRasteriserWork, EachRequestIsGivenOutOnceAtItsSize) {
  platform::SvgRasteriser art(GetParam(), nullptr);
  const std::vector<platform::SvgRasteriser::Job> jobs{job("red.svg", 30), job("blue.svg", 12),
                                                       job("broken.svg", 5), job("missing.svg", 5),
                                                       job("", 5)};
  for (std::size_t id = 0; id < jobs.size(); ++id) art.request(id, jobs[id]);
  std::vector<platform::PreparedPicture> pictures(jobs.size());
  std::set<std::size_t> given;
  // Whatever the workers finish first comes out of takeFinished; take gets the rest.
  std::size_t id = 0;
  platform::PreparedPicture picture;
  while (art.takeFinished(id, picture)) {
    EXPECT_TRUE(given.insert(id).second) << "picture " << id << " twice";
    pictures[id] = std::move(picture);
  }
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    if (!given.count(j)) pictures[j] = art.take(j, jobs[j]);
  }
  EXPECT_FALSE(art.takeFinished(id, picture)) << "picture " << id << " given out again";

  ASSERT_TRUE(pictures[0].drawn);
  EXPECT_EQ(pictures[0].pixels->w, 30);
  EXPECT_TRUE(pictures[0].opaque);
  EXPECT_EQ(firstPixel(*pictures[0].pixels), "255,0,0");
  ASSERT_TRUE(pictures[1].drawn);
  EXPECT_EQ(pictures[1].pixels->w, 12);
  EXPECT_EQ(firstPixel(*pictures[1].pixels), "0,0,255");
  // The broken file, the missing one and the empty path come back as pictures with nothing drawn,
  // not as requests left open.
  for (std::size_t j = 2; j < jobs.size(); ++j) {
    EXPECT_FALSE(pictures[j].drawn) << "picture " << j << " has nothing to draw";
  }
}

TEST_P(SvgRasteriserWork, DroppingAllDropsTheEarlierWorkAndAPictureCanBeAskedForAgain) {
  platform::SvgRasteriser art(GetParam(), nullptr);
  for (std::size_t id = 0; id < 40; ++id) art.request(id, job("red.svg", 200));
  art.dropAll();
  // Id 0 is used again for another picture. A leftover of the dropped work would show as 200
  // pixels wide instead of 8.
  art.request(0, job("blue.svg", 8));
  const auto first = art.take(0, job("blue.svg", 8));
  ASSERT_TRUE(first.drawn);
  EXPECT_EQ(first.pixels->w, 8);
  std::size_t id = 0;
  platform::PreparedPicture left;
  EXPECT_FALSE(art.takeFinished(id, left)) << "picture " << id << " of the old work";

  art.request(0, job("blue.svg", 8));
  const auto again = art.take(0, job("blue.svg", 8));
  ASSERT_TRUE(again.drawn) << "a texture released is made again";
  EXPECT_EQ(firstPixel(*again.pixels), "0,0,255");
}

INSTANTIATE_TEST_SUITE_P(Workers, SvgRasteriserWork, testing::Values(0, 1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "workers"; });

// The game's window makes its art as frames first draw it, on its workers; what
// it draws must be what a window that rasterised everything first draws.
TEST(SdlCanvasArtInTheBackground, DrawsWhatTheArtMadeFirstDrawsAndMakesOnlyWhatIsDrawn) {
  TestAssets assets;
  std::vector<platform::SpriteInfo> sprites;
  std::vector<std::string> names;
  // names is filled before the sprites take their c_str pointers; growing the vector later could
  // move the strings and leave those pointers dangling.
  for (int i = 0; i < 12; ++i) names.push_back("tile" + std::to_string(i));
  for (int i = 0; i < 12; ++i) {
    std::ofstream(assets.dir() / "sprites" / (names[i] + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='80' viewBox='0 0 80 80'>"
           "<circle cx='40' cy='40' r='"
        << 10 + 2 * i << "' fill='#" << (i % 2 ? "30c0f0" : "f0a030") << "'/></svg>\n";
    sprites.push_back({names[i].c_str(), names[i].c_str(), 1, 80, 80, 40, 40});
  }
  const platform::FontInfo fonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};
  // Draws the forty frames in a new window and returns the bytes of its screenshot, with
  // rasterised set to the count read in frame 38. It returns a value, so it cannot use the ASSERT
  // macros and leaves early with an empty string instead.
  auto picture = [&](int workers, int& rasterised) {
    platform::SdlOptions options;
    options.assetDir = assets.dir();
    options.sprites = sprites;
    options.fonts = fonts;
    options.artWorkers = workers;
    std::string error;
    auto backend = platform::SdlBackend::create(options, error);
    EXPECT_NE(backend, nullptr) << error;
    if (!backend) return std::string();
    // Half the art is drawn for a while, and the rest last.
    for (int frame = 0; frame < 40; ++frame) {
      backend->beginFrame();
      for (int i = 0; i < (frame < 39 ? 6 : 12); ++i) {
        backend->canvas().sprite(i, 0, 60 + 70 * i, 300 + frame % 2);
      }
      // Frame 38 is the last that draws only tiles 0 to 5, so the count is 6 if art is made when
      // first drawn and 12 if it is all made first.
      if (frame == 38) rasterised = backend->sdlCanvas().stats().rasterisedFrames;
      backend->endFrame();
    }
    const auto file = assets.dir() / ("shot" + std::to_string(workers) + ".png");
    EXPECT_TRUE(backend->screenshot(file, error)) << error;
    return readBytes(file);
  };
  int first = 0, background = 0;
  const std::string madeFirst = picture(0, first);
  const std::string madeBehind = picture(2, background);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(background, 6) << "only the pictures drawn so far";
  // Compared inside EXPECT_TRUE, so a failure does not print two whole PNG files.
  EXPECT_TRUE(madeFirst == madeBehind);
}

}  // namespace
}  // namespace sdltest
