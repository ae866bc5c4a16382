#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ini_store.h"
#include "platform/save_failures.h"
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

// A card in play as the save file keeps it, in `[cardinplay]`, from the
// commit that charges it until the commit that ends it, so that a game stopped
// at any instant finishes it at its next start-up. While the card's result is
// not counted the record holds `wager`; once it is, and a bonus round follows,
// it holds the round's kind, the plays done and `bonuswon`. Files of earlier
// versions hold only `wager` or `bonuswon`.
struct CardInPlay {
  enum class Bonus { None = 0, Earned = 1, Random = 2 };
  double wager = 0;        // dollars charged for a card whose result is not yet counted
  double bonuswon = 0;     // dollars won in a bonus round and not yet in `credit`
  std::uint64_t card = 0;  // the card's sequence number
  std::string seed;        // the draw's seed in hex; empty when the draw follows none
  // SHA-256 of the seed in hex, shown before the card was marked; with it the
  // balls follow the seed mixed with `word` (keno::CardDraw::key). Empty in
  // records of earlier versions, whose balls follow the seed itself.
  std::string commitment;
  std::string word;  // the player's word at the charge; empty when none
  int bet = 0;       // coins
  int denom = 0;     // cents per coin
  int spots = 0;
  std::string marks;  // the marked numbers, two digits each, ascending
  bool toppedUp = false;
  Bonus bonus = Bonus::None;
  int playsDone = 0;     // of the bonus round
  double roundpaid = 0;  // dollars the round paid into `credit`; its experience is still owed
  bool any() const { return wager != 0 || bonuswon != 0 || bonus != Bonus::None; }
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
  // The keys readAll() found with a value it could not read (and took as 0),
  // as "credit, level"; empty when every value read as written.
  const std::string& unreadableKeys() const { return unreadableNames_; }
  // Keeps the file as it was read beside it, before any write can replace
  // what could not be read; the copy's path, or empty when none could be made
  // (readProblem() then says why, and the file is never written over).
  std::filesystem::path keepCopyAsRead() { return store_.keepCopyAsRead(); }
  // Once the copy is kept: writes the values the game took for those it could
  // not read (a card record that cannot be read goes), in one commit, so that
  // the file reads as written from now on and the next start keeps no copy.
  void replaceUnreadableValues(const GameState& s);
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
  // The charge: `card.wager` and what it takes to finish the card, and the
  // card's number as the last one charged.
  void recordCardCharged(const CardInPlay& card);
  // The card counted and its bonus round under way (wager dropped).
  void recordBonus(const CardInPlay& card);
  void clearCardInPlay();
  // The number of the last card charged, from `[cards]`; nothing in files of
  // earlier versions.
  std::optional<std::uint64_t> lastCard();
  // The seed fixed for the next card, in `[nextcard]` (`card`, `seed` in hex),
  // before the player marks it; its number 0 when none is kept.
  void recordNextCard(std::uint64_t card, std::string_view seed);
  std::uint64_t nextCard(std::string& seed);
  // The player's word, in `[drawword]` `word`; empty when none is set or the
  // file holds something that is not one.
  void recordDrawWord(std::string_view word);
  std::string drawWord();

  // Temporary files of commits that a stopped game left half-way.
  void removeLeftovers();
  // Commits on a thread of their own from now on (platform::SaveWriter).
  void writeInBackground(platform::SaveWriter& writer) { store_.writeInBackground(writer); }
  void writeInBackground() { store_.writeInBackground(); }
  // Everything saved is on disk before this returns (the writer waited for,
  // failed saves tried once more); false when they still fail.
  bool lastAttempt();
  // Waits until what was committed so far has reached the file.
  void waitUntilWritten() { store_.waitUntilWritten(); }
  bool unsaved() const { return store_.unsaved(); }
  // Why the files of the save folder cannot be saved at this moment, or None.
  platform::SaveFailure failure() const {
    return platform::SaveFailures::shared().current(store_.path().parent_path());
  }
  // The saved variables whose values in `s` the file on disk does not hold,
  // as "credit 4990, losses 3"; for telling the player what was not kept.
  std::string notKept(const GameState& s) const;

  platform::IniStore& store() { return store_; }
  const std::filesystem::path& path() const { return store_.path(); }
  int commits() const { return commits_; }

 private:
  void noteUnreadableKeys();

  platform::IniStore store_;
  std::vector<SaveKey> unreadable_;
  bool unreadableCard_ = false;
  std::string unreadableNames_;
  int commits_ = 0;
};

}  // namespace state
