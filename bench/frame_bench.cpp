// One headless frame of the game screen, the cost every later frame builds on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "keno/banners.h"
#include "keno/start_roll.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/headless/recording_canvas.h"
#include "screens/game_hooks.h"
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
    game = std::make_unique<state::Game>(backend.audio(), ads, config, screens::gameHooks());
    game->boot();
    game->world.goTo(screens::kClassicRoom);
    game->frame(nullptr);
    game->gs.bet = 5;
    for (int k = 1; k <= 10; ++k) game->gs.n[k * 7] = state::Spot::Marked;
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

// Starts the next card by a press of START whenever none is in play.
void playCardsBackToBack(state::Game& game, bool& released) {
  if (game.gs.ispicking == 0) {
    game.world.pushInput(
        {released ? platform::InputEvent::Type::Down : platform::InputEvent::Type::Up, 785, 612});
    released = !released;
  }
  game.frame(nullptr);
}

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// Frames while cards are played back to back at the fastest speed: the draw,
// the settlement with its saves, and the START press of the next card.
void BM_GameScreenFrameDuringDraws(benchmark::State& state) {
  GameScreen g;
  g.game->gs.speedpick = 3;
  g.game->gs.music = 2;
  bool released = true;
  for (auto _ : state) playCardsBackToBack(*g.game, released);
  state.counters["cards"] = g.game->gs.wins + g.game->gs.losses;
}
BENCHMARK(BM_GameScreenFrameDuringDraws);

// The worst frame while three games play cards back to back on the same disk,
// each saving after every card: with commits on the frame thread (0) and on a
// writer thread (1). Two of the games run on threads of their own throughout;
// the third's frames are timed one by one.
void BM_WorstFrameWithThreeGamesSaving(benchmark::State& state) {
  const bool inBackground = state.range(0) == 1;
  GameScreen timed, second, third;
  for (GameScreen* g : {&timed, &second, &third}) {
    if (inBackground) g->game->save.writeInBackground();
    g->game->gs.speedpick = 3;
    g->game->gs.music = 2;
  }
  std::atomic<bool> stop{false};
  auto playOn = [&stop](state::Game& game) {
    bool released = true;
    while (!stop) playCardsBackToBack(game, released);
  };
  std::thread others[] = {std::thread(playOn, std::ref(*second.game)),
                          std::thread(playOn, std::ref(*third.game))};
  std::vector<double> millis;
  millis.reserve(static_cast<std::size_t>(state.max_iterations));
  bool released = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    playCardsBackToBack(*timed.game, released);
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  stop = true;
  for (std::thread& t : others) t.join();
  state.counters["cards"] = timed.game->gs.wins + timed.game->gs.losses;
  state.counters["p99_ms"] = percentile(millis, 0.99);
  state.counters["max_ms"] = percentile(millis, 1.0);
}
// Enough frames for about two hundred cards of the timed game.
BENCHMARK(BM_WorstFrameWithThreeGamesSaving)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);

// Presses the first instance of T at its centre, a frame down and a frame up.
template <class T>
void press(state::Game& game) {
  const platform::Object* target = game.world.first<T>();
  if (!target) std::abort();
  const double x = target->centreX(), y = target->centreY();
  game.world.pushInput({platform::InputEvent::Type::Down, x, y});
  game.frame(nullptr);
  game.world.pushInput({platform::InputEvent::Type::Up, x, y});
  game.frame(nullptr);
}

// Plays a three-spot card whose last ball is its second hit, which opens the
// bonus round, and runs until its twelve plays are under way.
void openBonusRound(state::Game& game) {
  state::GameState& s = game.gs;
  s.bet = 1;
  s.n.fill(state::Spot::Plain);
  for (int k = 1; k <= 3; ++k) s.n[k] = state::Spot::Marked;
  s.numberspicked = 3;
  // A first hit, eighteen misses counted down from 80, then the second hit.
  game.cardSeeds.queueBall(1);
  for (int k = 80; k > 62; --k) game.cardSeeds.queueBall(k);
  game.cardSeeds.queueBall(2);
  press<keno::StartRoll>(game);
  for (int i = 0; i < 60 * 60 && s.bonusauto == 0; ++i) game.frame(nullptr);
  if (s.bonusauto == 0 || !game.world.exists<keno::BonusText>()) std::abort();
}

// Frames of the bonus round's plays, the balls drawn at the doubled table; a
// new round is opened, untimed, whenever one ends.
void BM_BonusPlayFrame(benchmark::State& state) {
  GameScreen g;
  state::Game& game = *g.game;
  game.gs.music = 2;  // no door draw, no recorded sounds piling up
  openBonusRound(game);
  std::int64_t rounds = 1;
  for (auto _ : state) {
    if (game.gs.bonusauto == 0) {
      state.PauseTiming();
      for (int i = 0; i < 60 * 60 && game.gs.ispicking != 0; ++i) game.frame(nullptr);
      openBonusRound(game);
      ++rounds;
      state.ResumeTiming();
    }
    game.frame(nullptr);
  }
  state.counters["rounds"] = static_cast<double>(rounds);
}
BENCHMARK(BM_BonusPlayFrame);

}  // namespace
