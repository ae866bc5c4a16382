// The cost of one save as the game makes it after a card: open, write the
// credit, close (a full atomic commit with both fsyncs); and of the card
// history's append of a card, written synchronously (as in the browser and
// the tests), when it is full. The per-save latency
// matters more than the mean, so p50 and p99 are reported as counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ini_store.h"
#include "state/card_history.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "keno-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// A save file as a player's would look after some play: all 25 keys.
void writeFullSave(platform::IniStore& store) {
  const char* const prefs[] = {"denom",     "music",       "theme",
                               "speedpick", "showcredits", "firstlaunch"};
  const char* const achievements[] = {
      "level",          "levelhealth",         "unlockscarab",
      "unlockfaces",    "unlockeyes",          "unlockmouths",
      "unlockpendants", "unlockhairs",         "unlockrandombonuses",
      "unlockautoroll", "unlockanimatedneska", "unlockhiddenbet",
      "unlocknoads"};
  const char* const fakemoney[] = {"credit", "overall", "wins", "losses", "gooseeggs", "bestwin"};
  store.open();
  for (const char* key : prefs) store.write("prefs", key, 1);
  for (const char* key : achievements) store.write("achievements", key, 3);
  for (const char* key : fakemoney) store.write("fakemoney", key, 1234.56);
  store.close();
}

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[rank];
}

void BM_SaveCreditCommit(benchmark::State& state) {
  const fs::path folder = makeTempFolder();
  if (folder.empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  platform::IniStore store(folder / "savedata.ini");
  writeFullSave(store);

  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  double credit = 5000;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.open();
    credit -= 0.05;
    store.write("fakemoney", "credit", credit);
    const bool saved = store.close();
    const auto end = std::chrono::steady_clock::now();
    if (!saved) {
      state.SkipWithError("commit failed");
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["p50_us"] = percentile(micros, 0.50);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["max_us"] = percentile(micros, 1.0);

  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

BENCHMARK(BM_SaveCreditCommit)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The card history's append after a card when it is full: 3000 cards of ten
// marks, one in ten followed by twelve bonus plays; one line appended and
// flushed, and once in a few hundred cards the file trimmed.
void BM_FullHistoryCardCommit(benchmark::State& state) {
  const fs::path folder = makeTempFolder();
  if (folder.empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  state::CardHistory history(folder);
  history.load();
  state::PlayRecord card;
  card.bet = 10;
  card.denom = 25;
  card.credit = 4987.25;
  card.markCount = 10;
  for (int i = 0; i < 10; ++i)
    card.marks[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(3 + 7 * i);
  for (int i = 0; i < 20; ++i)
    card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + 4 * i);
  state::PlayRecord play = card;
  play.kind = state::PlayRecord::Kind::BonusPlay;
  for (int i = 0; i < state::CardHistory::kCardsKept; ++i) {
    history.add(card);
    if (i % 10 == 0)
      for (int p = 0; p < 12; ++p) history.add(play);
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    history.add(card);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["p50_us"] = percentile(micros, 0.50);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["file_kib"] = static_cast<double>(fs::file_size(history.path())) / 1024.0;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

BENCHMARK(BM_FullHistoryCardCommit)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
