// Makes the title screen's art ahead of time for the page: the pictures the
// title's first frame draws, rasterised as the page would at each given canvas
// size, into an art cache folder that tools/build-web packs into the page's
// data. The page reads them instead of rasterising SVG before its first frame;
// every other picture it still makes between frames.
//
//   title-art FOLDER WxH...      e.g. title-art build/title-art 2532x1170
//
// A native host tool: the same SDL_image (nanosvg) the page is built with,
// from the same Debian sources, and the same sizes (the canvas's pixels).

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ads/simulated_ad_network.h"
#include "art/fonts.h"
#include "art/sprites.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/game_hooks.h"
#include "state/game.h"

namespace {

bool parseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// One title frame drawn at `width` x `height`: each picture it draws is made
// through the cache, which stores it. With no workers nothing else is made.
bool makeTitleArt(const std::filesystem::path& folder, int width, int height) {
  platform::SdlOptions options;
  options.windowWidth = width;
  options.windowHeight = height;
  const char* assets = std::getenv("KENO_ASSET_DIR");
  options.assetDir = assets && *assets ? assets : KENO_ASSET_DIR;
  options.sprites = art::spriteCatalogue();
  options.fonts = art::fontCatalogue();
  options.artWorkers = 0;
  options.artBetweenFrames = false;
  options.artCacheFolder = folder;
  options.artCacheUse = platform::ArtCache::Use::PageArt;
  std::string error;
  auto backend = platform::SdlBackend::create(options, error);
  if (!backend) {
    std::fprintf(stderr, "title-art: %s\n", error.c_str());
    return false;
  }
  // A first visit's title: a new save in a folder of its own.
  const std::filesystem::path save = folder / ".save";
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  state::GameConfig config;
  config.saveFolder = save;
  config.seed = 1;
  ads::SimulatedAdNetwork ads;
  bool drawn = false;
  {
    state::Game game(backend->audio(), ads, config, screens::gameHooks());
    if (game.boot()) {
      backend->beginFrame();
      game.frame(&backend->canvas());
      backend->endFrame();
      drawn = true;
    }
  }
  std::filesystem::remove_all(save);
  if (!drawn) std::fprintf(stderr, "title-art: the game did not start\n");
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: title-art FOLDER WxH...\n");
    return 2;
  }
  // Drawn off screen and silent: only the art is wanted.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    int width = 0, height = 0;
    if (!parseSize(argv[i], width, height)) {
      std::fprintf(stderr, "title-art: %s is not a size such as 2532x1170\n", argv[i]);
      return 2;
    }
    if (!makeTitleArt(folder, width, height)) return 1;
  }
  return 0;
}
