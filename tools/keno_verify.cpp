// Checks every record of a card history: each card's commitment is the
// SHA-256 of its seed, its balls and its bonus plays' balls are those its seed
// and the player's word give, and every pay is the table's. Stops at the first
// record that does not verify and names it.
//
//   keno-verify [SAVE_DIR]
//
// SAVE_DIR is the game's save folder (by default the user's data folder, as
// the game uses it); only the card history in it is read. Exit status: 0 when
// every record verifies, 1 when one does not, 2 for bad arguments, 3 when the
// history cannot be read or is not a whole history.

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "keno/history_verifier.h"
#include "platform/default_save_folder.h"
#include "platform/ini_store.h"
#include "state/card_history.h"

namespace {

constexpr int kAllVerify = 0;
constexpr int kARecordFails = 1;
constexpr int kBadArguments = 2;
constexpr int kNoHistory = 3;

int usage(const char* problem) {
  std::fprintf(stderr,
               "keno-verify: %s\n"
               "usage: keno-verify [SAVE_DIR]\n"
               "  SAVE_DIR: the game's save folder (default %s)\n",
               problem, platform::defaultSaveFolder().string().c_str());
  return kBadArguments;
}

// The history is read as the game reads it: the file's own refusals (no FIFO
// waited on, nothing but a regular file, no more than the game ever writes)
// and the game's own parser.
int readHistory(const std::filesystem::path& file, std::deque<state::PlayRecord>& records) {
  std::string text;
  if (const int failure = platform::readWholeFile(file, text, state::CardHistory::kMostBytes)) {
    std::fprintf(stderr, "keno-verify: cannot read %s: %s\n", file.string().c_str(),
                 std::strerror(failure));
    return kNoHistory;
  }
  std::string why;
  if (!state::CardHistory::parse(text, records, why)) {
    std::fprintf(stderr, "keno-verify: %s is not a whole card history: %s\n", file.string().c_str(),
                 why.c_str());
    return kNoHistory;
  }
  return kAllVerify;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) return usage("at most one folder");
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    usage("checks the draws of a card history");
    return kAllVerify;
  }
  // The argument is a folder name and nothing else: no shell sees it, and only
  // the history's own name is joined to it.
  const std::filesystem::path folder =
      argc == 2 ? std::filesystem::path(argv[1]) : platform::defaultSaveFolder();
  if (folder.empty()) return usage("the folder name is empty");
  const std::filesystem::path file = folder / state::kHistoryFileName;
  std::deque<state::PlayRecord> records;
  if (const int status = readHistory(file, records); status != kAllVerify) return status;

  keno::HistoryVerifier verifier(records);
  verifier.checkNext(records.size());
  if (verifier.failed()) {
    std::printf("keno-verify: %s does not verify: %s\n", file.string().c_str(),
                verifier.failure().c_str());
    return kARecordFails;
  }
  std::printf("keno-verify: all %d cards of %s verify: %d committed before they were marked",
              verifier.cards(), file.string().c_str(), verifier.committedCards());
  if (verifier.earlierCards() > 0)
    std::printf(", %d from an earlier version without a commitment", verifier.earlierCards());
  std::printf("\n");
  return kAllVerify;
}
