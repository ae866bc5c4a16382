// The art cache as the game fills it: the real catalogue, drawn by the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/simulated_ad_network.h"
#include "art/fonts.h"
#include "art/sprites.h"
#include "automation/script_runner.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/game_hooks.h"
#include "state/game.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

namespace fs = std::filesystem;

// The game itself in six window sizes one after another, as a player moving
// between screens would start it, sharing one art cache: after each, the
// folder holds that size's scale and at most the one before, within its bound.
TEST(TheGamesArtCache, StaysBoundedOverSixWindowSizes) {
  TestAssets scratch;
  const fs::path cache = scratch.dir() / "art";
  std::vector<std::set<std::string>> scalesAfter;
  for (const auto& [width, height] :
       {std::pair{960, 640}, {1280, 800}, {1920, 1280}, {2340, 1080}, {2560, 1600}, {2880, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    platform::SdlOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.assetDir = KENO_ASSET_DIR;
    options.sprites = art::spriteCatalogue();
    options.fonts = art::fontCatalogue();
    options.artWorkers = 2;
    options.artCacheFolder = cache;
    std::string error;
    auto backend = platform::SdlBackend::create(options, error);
    ASSERT_NE(backend, nullptr) << error;
    backend->setPaced(false);
    const fs::path save = scratch.dir() / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    state::GameConfig config;
    config.saveFolder = save;
    ads::SimulatedAdNetwork ads;
    state::Game game(backend->audio(), ads, config, screens::gameHooks());
    ASSERT_TRUE(game.boot());
    std::ostringstream out;
    automation::ScriptRunner runner(game, *backend, out, out);
    // The title, then the game screen, each frame drawn.
    for (const char* line : {"wait 0.5", "press Play", "wait 3.2"}) {
      ASSERT_EQ(runner.runLine(line, 1), automation::ScriptRunner::kDone) << out.str();
      for (int frame = 0; frame < 30; ++frame) {
        backend->redrawNextFrame();
        backend->beginFrame();
        game.frame(&backend->canvas());
        backend->endFrame();
      }
    }
    long long bytes = 0;
    std::set<std::string> scales;
    for (const auto& e : fs::directory_iterator(cache)) {
      bytes += static_cast<long long>(fs::file_size(e.path()));
      const std::string name = e.path().filename();
      // The one file that is no entry: what the first frame drew.
      if (e.path().extension() == ".art") scales.insert(name.substr(0, name.find('-')));
    }
    EXPECT_LE(bytes, platform::ArtCache::kMostBytes);
    EXPECT_LE(scales.size(), 2u);
    if (!scalesAfter.empty()) {
      EXPECT_EQ(scales.size(), 2u) << "the last size's art stays";
      EXPECT_TRUE(scalesAfter.back().contains(*scales.begin()) ||
                  scalesAfter.back().contains(*scales.rbegin()));
    }
    std::cout << "art cache after " << width << "x" << height << ": " << bytes << " bytes\n";
    scalesAfter.push_back(scales);
  }
}

}  // namespace
}  // namespace sdltest
