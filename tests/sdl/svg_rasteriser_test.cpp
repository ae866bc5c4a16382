#include "platform/sdl/svg_rasteriser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(*static_cast<const Uint32*>(picture.pixels), picture.format, &r, &g, &b);
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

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
  for (std::size_t j = 2; j < jobs.size(); ++j) {
    EXPECT_FALSE(pictures[j].drawn) << "picture " << j << " has nothing to draw";
  }
}

TEST_P(SvgRasteriserWork, DroppingAllDropsTheEarlierWorkAndAPictureCanBeAskedForAgain) {
  platform::SvgRasteriser art(GetParam(), nullptr);
  for (std::size_t id = 0; id < 40; ++id) art.request(id, job("red.svg", 200));
  art.dropAll();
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
  for (int i = 0; i < 12; ++i) names.push_back("tile" + std::to_string(i));
  for (int i = 0; i < 12; ++i) {
    std::ofstream(assets.dir() / "sprites" / (names[i] + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='80' viewBox='0 0 80 80'>"
           "<circle cx='40' cy='40' r='"
        << 10 + 2 * i << "' fill='#" << (i % 2 ? "30c0f0" : "f0a030") << "'/></svg>\n";
    sprites.push_back({names[i].c_str(), names[i].c_str(), 1, 80, 80, 40, 40});
  }
  const platform::FontInfo fonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};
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
  EXPECT_TRUE(madeFirst == madeBehind);
}

}  // namespace
}  // namespace sdltest
