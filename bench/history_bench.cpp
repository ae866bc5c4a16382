// What the card history costs play: headless play with an empty history and
// with a full one (3000 cards), and the frame thread's cost of one record at
// several sizes of history. Both write through the game's one writer thread,
// as the game does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "keno/record_rules.h"
#include "platform/frames.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/save_writer.h"
#include "screens/game_hooks.h"
#include "screens/screens.h"
#include "state/card_history.h"
#include "state/game.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "keno-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// A ten-spot card that hits nothing, and a round of twelve bonus plays after
// one card in ten: a history at its largest.
std::deque<state::PlayRecord> historyOf(int cards) {
  state::PlayRecord card;
  card.bet = 10;
  card.denom = 25;
  card.credit = 4987.25;
  card.markCount = 10;
  for (int i = 0; i < 10; ++i)
    card.marks[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i);
  for (int i = 0; i < 20; ++i)
    card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(41 + i);
  std::deque<state::PlayRecord> records;
  for (int i = 1; i <= cards; ++i) {
    card.card = static_cast<std::uint64_t>(i);
    records.push_back(card);
    state::PlayRecord play = card;
    play.kind = state::PlayRecord::Kind::BonusPlay;
    play.credit = 0;
    if (i % 10 == 0) records.insert(records.end(), 12, play);
  }
  return records;
}

void writeHistory(const fs::path& folder, int cards) {
  std::ofstream(folder / state::kHistoryFileName, std::ios::binary)
      << state::CardHistory::textOf({}, historyOf(cards));
}

// A game on the game screen, saving through a writer thread as the game does.
struct PlayingGame {
  explicit PlayingGame(int historyCards) : folder(makeTempFolder()) {
    writeHistory(folder, historyCards);
    state::GameConfig config;
    config.saveFolder = folder;
    config.seed = 7;
    config.headless = true;  // no window shows the balls, and no script looks
    game = std::make_unique<state::Game>(backend.audio(), ads, config, screens::gameHooks());
    keno::checkHistoryByTheRules(game->history);
    game->save.writeInBackground(writer);
    game->history.writeInBackground(writer);
    game->boot();
    game->world.goTo(screens::kClassicRoom);
    game->frame(nullptr);
    game->gs.bet = 5;
    for (int k = 1; k <= 10; ++k) game->gs.n[k * 7] = state::Spot::Marked;
    game->gs.numberspicked = 10;
    game->gs.speedpick = 3;
    game->gs.music = 2;
  }
  ~PlayingGame() {
    game.reset();
    writer.flush(folder / state::kSaveFileName);  // what waits, before the folder goes
    fs::remove_all(folder);
  }
  // Starts the next card by a press of START whenever none is in play.
  void frame() {
    if (game->gs.ispicking == 0) {
      game->world.pushInput(
          {released ? platform::InputEvent::Type::Down : platform::InputEvent::Type::Up, 785, 612});
      released = !released;
    }
    game->frame(nullptr);
  }
  fs::path folder;
  platform::SaveWriter writer;  // outlives the game
  platform::HeadlessBackend backend;
  platform::RecordingAdExtension ads;
  std::unique_ptr<state::Game> game;
  bool released = true;
};

constexpr int kFramesPerIteration = 600;  // ten seconds of game time

// An hour of cards back to back, headless and unpaced, as fast as the frame
// thread goes (the writer thread follows; the hour's writes never fill its
// queue).
void BM_HeadlessPlay(benchmark::State& state) {
  PlayingGame g(static_cast<int>(state.range(0)));
  const auto cardsBefore = g.game->gs.wins + g.game->gs.losses;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (int i = 0; i < kFramesPerIteration; ++i) g.frame();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double gameSeconds =
      static_cast<double>(state.iterations()) * kFramesPerIteration / platform::kFramesPerSecond;
  state.counters["x_real_time"] = gameSeconds / wall;
  state.counters["cards"] = g.game->gs.wins + g.game->gs.losses - cardsBefore;
  state.counters["history_cards"] = static_cast<double>(
      std::count_if(g.game->history.records().begin(), g.game->history.records().end(),
                    [](const state::PlayRecord& r) { return r.isCard(); }));
}
BENCHMARK(BM_HeadlessPlay)
    ->Arg(0)
    ->Arg(state::CardHistory::kCardsKept)
    ->Iterations(3600 * platform::kFramesPerSecond / kFramesPerIteration)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// The frame thread's part of one card's record: its line and the hand-over to
// the writer, which appends (and now and then trims) on its own thread.
void BM_RecordOnTheFrameThread(benchmark::State& state) {
  const fs::path folder = makeTempFolder();
  writeHistory(folder, static_cast<int>(state.range(0)));
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  {
    platform::SaveWriter writer;
    state::CardHistory history(folder);
    history.writeInBackground(writer);
    history.load();
    state::PlayRecord card = historyOf(1).front();
    for (auto _ : state) {
      card.card = history.lastCard() + 1;
      const auto start = std::chrono::steady_clock::now();
      history.add(card);
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_RecordOnTheFrameThread)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(state::CardHistory::kCardsKept)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
