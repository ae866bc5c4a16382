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
  // A broken picture leaves SDL's error text in this thread's storage, which
  // SDL_Quit would free in the game.
  void TearDown() override { SDL_TLSCleanup(); }

  const std::string red_ = squareSvg("#ff0000"), blue_ = squareSvg("#0000ff"),
                    broken_ = "<svg nonsense";
};

TEST_P(SvgRasteriserWork, EachPictureIsGivenOutOnceAtItsSize) {
  platform::SvgRasteriser art(GetParam());
  art.start({{&red_, 30, 30}, {&blue_, 12, 12}, {&broken_, 5, 5}, {nullptr, 5, 5}});
  std::set<std::size_t> given;
  // Whatever the workers finish first comes out of takeFinished; take gets the rest.
  std::size_t job = 0;
  platform::SdlPtr<SDL_Surface> picture;
  while (art.takeFinished(job, picture)) {
    EXPECT_TRUE(given.insert(job).second) << "job " << job << " twice";
    if (job == 0) {
      EXPECT_EQ(picture->w, 30);
    }
  }
  for (std::size_t j = 0; j < 4; ++j) {
    if (given.count(j)) {
      EXPECT_EQ(art.take(j), nullptr) << "job " << j << " given out again";
      continue;
    }
    picture = art.take(j);
    if (j == 0) {
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->w, 30);
      EXPECT_EQ(firstPixel(*picture), "255,0,0");
    } else if (j == 1) {
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->w, 12);
      EXPECT_EQ(firstPixel(*picture), "0,0,255");
    } else {
      EXPECT_EQ(picture, nullptr) << "job " << j << " has nothing to draw";
    }
    EXPECT_EQ(art.take(j), nullptr) << "job " << j << " given out again";
  }
  EXPECT_FALSE(art.takeFinished(job, picture));
}

TEST_P(SvgRasteriserWork, StartingAgainDropsTheEarlierWork) {
  platform::SvgRasteriser art(GetParam());
  std::vector<platform::SvgRasteriser::Job> many(40, {&red_, 200, 200});
  art.start(many);
  art.start({{&blue_, 8, 8}});
  const auto picture = art.take(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 8);
  EXPECT_EQ(art.take(1), nullptr) << "no job 1 in the new work";
  std::size_t job = 0;
  platform::SdlPtr<SDL_Surface> left;
  EXPECT_FALSE(art.takeFinished(job, left)) << "job " << job << " of the old work";
}

INSTANTIATE_TEST_SUITE_P(Workers, SvgRasteriserWork, testing::Values(0, 1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "workers"; });

// The game's window rasterises its art in the background; what it draws must
// be what a window that rasterised everything first draws.
TEST(SdlCanvasArtInTheBackground, DrawsWhatTheArtMadeFirstDrawsAndMakesEachPictureOnce) {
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
    // Half the art is drawn for a while; the rest becomes textures between
    // frames, and is drawn last.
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
  EXPECT_EQ(background, 12);
  EXPECT_TRUE(madeFirst == madeBehind);
}

}  // namespace
}  // namespace sdltest
