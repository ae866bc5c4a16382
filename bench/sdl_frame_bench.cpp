// One whole frame through the SDL backend on the offscreen display, which draws
// with SDL's software renderer: the update, the drawing into the frame texture
// and the present, with nothing read back. The busiest screens: the game screen
// mid-draw under the house banner, and the unlockables screen with its panels.
// Each is timed with every frame drawn (the cost of a frame that changes) and as
// played, where a frame that repeats the last one is not drawn again. Then the
// worst frames a player could see stall: the title's first frame, and the
// frames of a card that opens the bonus round (its doors made as it opens),
// both with the art cache filled as every run but the first finds it.
#include <benchmark/benchmark.h>

#ifdef KENO_HAVE_SDL
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "ads/simulated_ad_network.h"
#include "art/fonts.h"
#include "art/sprites.h"
#include "automation/script_runner.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/game_hooks.h"
#include "state/game.h"

namespace {

namespace fs = std::filesystem;

fs::path tempFolder() {
  std::string pattern = (fs::temp_directory_path() / "keno-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The game in an offscreen window with its own art and the shipped ad network,
// set up by a script whose frames are not drawn.
class WindowedGame {
 public:
  explicit WindowedGame(const fs::path& artCache = {}, unsigned seed = 5) : folder_(tempFolder()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SdlOptions options;
    options.assetDir = KENO_ASSET_DIR;
    options.sprites = art::spriteCatalogue();
    options.fonts = art::fontCatalogue();
    // Without a cache all the art is made before the first frame, so the frames
    // timed are the steady state; with one, as the game makes it.
    options.artWorkers = artCache.empty() ? 0 : 2;
    options.artCacheFolder = artCache;
    std::string error;
    backend_ = platform::SdlBackend::create(options, error);
    if (!backend_) {
      std::cerr << "sdl_frame_bench: " << error << "\n";
      std::abort();
    }
    backend_->setPaced(false);
    ads::NetworkSettings network;
    network.closesItself = true;  // nobody here to close a full-screen advertisement
    ads_ = std::make_unique<ads::SimulatedAdNetwork>(network);
    state::GameConfig config;
    config.saveFolder = folder_;
    config.seed = seed;
    game_ = std::make_unique<state::Game>(backend_->audio(), *ads_, config, screens::gameHooks());
    game_->boot();
    runner_ = std::make_unique<automation::ScriptRunner>(*game_, *backend_, out_, out_);
  }
  ~WindowedGame() {
    runner_.reset();
    game_.reset();
    ads_.reset();
    backend_.reset();
    fs::remove_all(folder_);
  }

  void script(std::initializer_list<std::string_view> lines) {
    int number = 0;
    for (std::string_view line : lines) {
      if (runner_->runLine(line, ++number) != automation::ScriptRunner::kDone) {
        std::cerr << "sdl_frame_bench: set-up failed: " << out_.str() << "\n";
        std::abort();
      }
    }
  }

  // What the interactive loop does for one frame; `redraw` draws it even if it
  // repeats the last.
  void drawnFrame(bool redraw) {
    if (redraw) backend_->redrawNextFrame();
    backend_->pollInput([](const platform::InputEvent&) {});
    backend_->beginFrame();
    game_->frame(&backend_->canvas());
    backend_->endFrame();
  }

  state::Game& game() { return *game_; }
  platform::SdlBackend& backend() { return *backend_; }

 private:
  fs::path folder_;
  std::unique_ptr<platform::SdlBackend> backend_;
  std::unique_ptr<ads::SimulatedAdNetwork> ads_;
  std::unique_ptr<state::Game> game_;
  std::ostringstream out_;
  std::unique_ptr<automation::ScriptRunner> runner_;
};

// Cards played back to back, each frame drawn; the next card's start (and the
// session overlay's continue, when it comes) untimed.
void gameScreenMidDraw(benchmark::State& state, bool redraw) {
  WindowedGame g;
  g.script({"press Play", "wait 3.2", "press BetMax", "drag 3 4 5 14 25 36 47 58 69 80",
            "press StartRoll", "wait 1.0"});
  std::int64_t cards = 1;
  for (auto _ : state) {
    if (g.game().gs.ispicking == 0) {
      state.PauseTiming();
      if (g.game().world.count(platform::findKind("AdContinue")) > 0)
        g.script({"press AdContinue"});
      g.script({"press StartRoll"});
      ++cards;
      state.ResumeTiming();
    }
    g.drawnFrame(redraw);
  }
  state.counters["cards"] = static_cast<double>(cards);
}

// The unlockables screen at the top of the ladder with its level list and both
// help panels open.
void unlockablesWithPanels(benchmark::State& state, bool redraw) {
  WindowedGame g;
  g.script({"set level 999", "press Unlockables", "until screen == UnlockablesRoom timeout 5",
            "wait 1.0", "press ShiowUnlockableLevels", "press ShowTinyHelp", "press ShowTinyHelpAC",
            "wait 0.5"});
  for (auto _ : state) g.drawnFrame(redraw);
}

// The title screen, for comparison.
void title(benchmark::State& state, bool redraw) {
  WindowedGame g;
  g.script({"wait 0.5"});
  for (auto _ : state) g.drawnFrame(redraw);
}

// The art cache these benchmarks share, filled by the first game that needs it
// and removed as the program ends.
const fs::path& artCache() {
  static const struct Folder {
    fs::path path = tempFolder();
    ~Folder() { fs::remove_all(path); }
  } folder;
  return folder.path;
}

// Draws frames until the workers have stored what they drew (no entry added
// for a second). The cache holds only pictures a frame drew: a benchmark of a
// later screen first plays it once.
void fillTheCache(WindowedGame& g) {
  auto entries = [] {
    return std::distance(fs::directory_iterator(artCache()), fs::directory_iterator());
  };
  auto last = entries();
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - since < std::chrono::seconds(1)) {
    g.drawnFrame(false);
    if (const auto now = entries(); now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
    }
  }
}

double frameMilliseconds(WindowedGame& g) {
  const auto start = std::chrono::steady_clock::now();
  g.drawnFrame(false);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A window's first frame of the title, its art read from the cache: all the
// launch costs but the opening of the display and the window.
void BM_SdlWorstFrameTitleFirst(benchmark::State& state) {
  {
    WindowedGame warm(artCache());
    fillTheCache(warm);
  }
  for (auto _ : state) {
    WindowedGame g(artCache());
    state.SetIterationTime(frameMilliseconds(g) / 1000);
  }
}
BENCHMARK(BM_SdlWorstFrameTitleFirst)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The slowest frame of a three-spot card that opens the bonus round, from its
// start to a second after the doors open: seed 13's first card opens it.
void BM_SdlWorstFrameBonusOpens(benchmark::State& state) {
  auto play = [](WindowedGame& g) {
    g.script({"press Play", "wait 3.2", "press BetOne", "drag 1 2 3"});
    // The game screen's own first frames are a screen change's, timed apart.
    for (int frame = 0; frame < 30; ++frame) g.drawnFrame(false);
    g.script({"press StartRoll"});
    double worst = 0;
    int after = -1;
    for (int frame = 0; frame < 60 * 20 && after < 60; ++frame) {
      worst = std::max(worst, frameMilliseconds(g));
      if (after >= 0 || g.game().gs.bonusauto == 1) ++after;
    }
    if (after < 0) {
      std::cerr << "sdl_frame_bench: the card opened no bonus\n";
      std::abort();
    }
    return worst;
  };
  {
    WindowedGame warm(artCache(), 13);
    play(warm);
  }
  for (auto _ : state) {
    WindowedGame g(artCache(), 13);
    state.SetIterationTime(play(g) / 1000);
  }
}
BENCHMARK(BM_SdlWorstFrameBonusOpens)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The frames from the title's Play to the game screen settled: the wipe out,
// the screen change and the wipe in, as played. The time is a frame's mean;
// "worst_ms" the slowest frame.
void BM_SdlFramesOfAWipe(benchmark::State& state) {
  constexpr int kFrames = 200;
  auto toTheGameScreen = [](WindowedGame& g, double& worst) {
    g.drawnFrame(false);
    g.script({"press Play"});
    double total = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const double ms = frameMilliseconds(g);
      total += ms;
      worst = std::max(worst, ms);
    }
    return total;
  };
  {
    WindowedGame warm(artCache());
    double ignored = 0;
    toTheGameScreen(warm, ignored);
  }
  double worst = 0;
  for (auto _ : state) {
    WindowedGame g(artCache());
    state.SetIterationTime(toTheGameScreen(g, worst) / kFrames / 1000);
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_SdlFramesOfAWipe)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SdlFrameGameScreenMidDraw(benchmark::State& state) { gameScreenMidDraw(state, true); }
void BM_SdlFrameGameScreenMidDrawAsPlayed(benchmark::State& state) {
  gameScreenMidDraw(state, false);
}
void BM_SdlFrameUnlockablesWithPanels(benchmark::State& state) {
  unlockablesWithPanels(state, true);
}
void BM_SdlFrameUnlockablesWithPanelsAsPlayed(benchmark::State& state) {
  unlockablesWithPanels(state, false);
}
void BM_SdlFrameTitle(benchmark::State& state) { title(state, true); }
void BM_SdlFrameTitleAsPlayed(benchmark::State& state) { title(state, false); }
BENCHMARK(BM_SdlFrameGameScreenMidDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameGameScreenMidDrawAsPlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameUnlockablesWithPanels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameUnlockablesWithPanelsAsPlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameTitleAsPlayed)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // KENO_HAVE_SDL
