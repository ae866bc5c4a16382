#pragma once
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ini_store.h"
#include "state/game_state.h"

namespace state {

// The 25 keys of "savedata.ini", in the order start-up reads them.
enum class SaveKey {
  denom,
  music,
  theme,
  speedpick,
  showcredits,
  firstlaunch,
  level,
  levelhealth,
  unlockscarab,
  unlockfaces,
  unlockeyes,
  unlockmouths,
  unlockpendants,
  unlockhairs,
  unlockrandombonuses,
  unlockautoroll,
  unlockanimatedneska,
  unlockhiddenbet,
  unlocknoads,
  credit,
  overall,
  wins,
  losses,
  gooseeggs,
  bestwin,
};

struct SaveKeyInfo {
  SaveKey key;
  std::string_view section;
  std::string_view name;
  std::variant<int GameState::*, double GameState::*> member;
};

std::span<const SaveKeyInfo> saveKeys();
const SaveKeyInfo& saveKeyInfo(SaveKey key);

inline constexpr std::string_view kSaveFileName = "savedata.ini";

// The money a card in play still owes the player, kept in the save file from
// the commit that charges the card until the commit that pays it out, so that
// a game stopped at any instant can settle it at its next start-up.
struct CardInPlay {
  double wager = 0;     // dollars charged for a card whose result is not yet counted
  double bonuswon = 0;  // dollars won in a bonus round and not yet in `credit`
  bool any() const { return wager != 0 || bonuswon != 0; }
};

// The save file: read once at start-up, then written key by key the moment a
// value changes, each write one open, the keys in their fixed order, one close.
class SaveFile {
 public:
  explicit SaveFile(const std::filesystem::path& folder);

  // Start-up's one read: every key into its variable, 0 when missing. False
  // when a file is there that could not be read (readProblem() says why); the
  // game must then not start, and nothing will ever be written over it.
  bool readAll(GameState& s);
  const std::string& readProblem() const { return store_.refusal(); }
  // Writes the given keys from `s` in the order given, in one opening.
  void save(const GameState& s, std::initializer_list<SaveKey> keys);

  // Every save made while a Batch lives goes into one commit, at its end.
  class Batch {
   public:
    explicit Batch(SaveFile& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveFile& file_;
  };

  // The card in play as the file holds it (nothing when no card is open).
  CardInPlay cardInPlay();
  // Each in its own opening; inside a Batch they join its commit.
  void recordCardCharged(double wager);
  void recordBonusWon(double dollars);
  void clearCardInPlay();

  // Temporary files of commits that a stopped game left half-way.
  void removeLeftovers();
  // Commits on a thread of their own from now on (platform::SaveWriter).
  void writeInBackground(platform::SaveWriter& writer) { store_.writeInBackground(writer); }
  void writeInBackground() { store_.writeInBackground(); }
  // Everything saved is on disk before this returns (the writer waited for,
  // failed saves tried once more); false when they still fail.
  bool lastAttempt();
  bool unsaved() const { return store_.unsaved(); }
  // The saved variables whose values in `s` the file on disk does not hold,
  // as "credit 4990, losses 3"; for telling the player what was not kept.
  std::string notKept(const GameState& s) const;

  platform::IniStore& store() { return store_; }
  const std::filesystem::path& path() const { return store_.path(); }
  int commits() const { return commits_; }

 private:
  platform::IniStore store_;
  int commits_ = 0;
};

}  // namespace state
