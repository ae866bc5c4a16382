// One headless frame of the game screen, the cost every later frame builds on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/headless/recording_canvas.h"
#include "screens/screens.h"
#include "state/game.h"

namespace {

std::filesystem::path tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keno-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// A game on the game screen with a bet and ten marked spots.
struct GameScreen {
  GameScreen() : folder(tempFolder()) {
    state::GameConfig config;
    config.saveFolder = folder;
    config.seed = 7;
    game = std::make_unique<state::Game>(backend.audio(), ads, config);
    game->boot();
    game->world.goTo(screens::kClassicRoom);
    game->frame(nullptr);
    game->gs.bet = 5;
    for (int k = 1; k <= 10; ++k) game->gs.n[k * 7] = 1;
    game->gs.numberspicked = 10;
    for (int i = 0; i < 120; ++i) game->frame(nullptr);  // settle into the steady state
  }
  ~GameScreen() {
    game.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  platform::HeadlessBackend backend;
  platform::RecordingAdExtension ads;
  std::unique_ptr<state::Game> game;
};

void BM_GameScreenFrame(benchmark::State& state) {
  GameScreen g;
  for (auto _ : state) g.game->frame(nullptr);
  state.counters["objects"] = static_cast<double>(g.game->world.objectCount());
}
BENCHMARK(BM_GameScreenFrame);

// The same frame when something looks at it: every text into a recording canvas.
void BM_GameScreenFrameDrawn(benchmark::State& state) {
  GameScreen g;
  platform::RecordingCanvas canvas;
  for (auto _ : state) {
    canvas.beginFrame();
    g.game->frame(&canvas);
  }
  state.counters["texts"] = static_cast<double>(canvas.texts().size());
}
BENCHMARK(BM_GameScreenFrameDrawn);

// Frames while cards are played back to back at the fastest speed: the draw,
// the settlement with its saves, and the START press of the next card.
void BM_GameScreenFrameDuringDraws(benchmark::State& state) {
  GameScreen g;
  g.game->gs.speedpick = 3;
  g.game->gs.music = 2;
  bool released = true;
  for (auto _ : state) {
    if (g.game->gs.ispicking == 0) {
      g.game->world.pushInput({released ? platform::InputEvent::Type::Down
                                        : platform::InputEvent::Type::Up, 785, 612});
      released = !released;
    }
    g.game->frame(nullptr);
  }
  state.counters["cards"] = g.game->gs.wins + g.game->gs.losses;
}
BENCHMARK(BM_GameScreenFrameDuringDraws);

}  // namespace
