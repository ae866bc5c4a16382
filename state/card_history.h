#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "state/game_rules.h"

namespace platform {
class SaveWriter;
}

namespace state {

// One card of the base game or one play of a bonus round, as the player saw it.
// A bonus play carries the bet, coin value and marks of the card that opened it.
struct PlayRecord {
  enum class Kind : std::uint8_t { Card, BonusPlay };
  Kind kind = Kind::Card;
  std::uint64_t card = 0;  // the card's sequence number; a bonus play carries its card's
  std::string seed;        // 64 lower-case hex digits, or empty (earlier versions)
  // SHA-256 of the seed, in hex, as shown before the card was marked; empty in
  // records of earlier versions, whose balls follow the seed itself.
  std::string commitment;
  std::string word;       // the player's word mixed into the draw; empty when none
  int bet = 0;            // coins
  int denom = 0;          // cents per coin
  long long paid = 0;     // coins paid by this play (a bonus play's doubled pay)
  double credit = 0;      // play money in dollars after the card's settlement (cards only)
  bool toppedUp = false;  // the card's start added play money (cards only)
  int markCount = 0;
  std::array<std::uint8_t, 10> marks{};
  std::array<std::uint8_t, 20> drawn{};

  int hits() const;
  bool isCard() const { return kind == Kind::Card; }
};

// What the cards no longer in the history added up to, so that totals over
// every card played stay whole when the oldest are trimmed off.
struct HistoryTally {
  std::int64_t cards = 0, won = 0, lost = 0;     // won: the card's own pay was not 0
  std::int64_t wageredCents = 0, paidCents = 0;  // paid: the card's pay with its bonus plays'

  void count(const PlayRecord& record);
  bool operator==(const HistoryTally&) const = default;
};

inline constexpr std::string_view kHistoryFileName = "cardhistory.txt";

// The player's last few thousand cards with their bonus plays, kept in a file
// beside the save file. The file is a log: a settled play is one line appended
// to it, each line with a check of its own, so a kill at any byte leaves every
// line before the torn one readable. Now and then the oldest cards are cut off
// by rewriting the file whole and atomically, their tallies kept in its
// second line. Reading checks every line (its check, the shape of a play, the
// game's rules); lines that fail are set aside in a copy beside the file and
// the rest is kept, so a damaged file never stops play.
class CardHistory {
 public:
  static constexpr int kCardsKept = 3000;
  // Cards the file may hold beyond those kept before it is trimmed: a rewrite
  // of the whole file once in this many cards.
  static constexpr int kCardsBeforeTrim = 300;
  static constexpr int kMostBonusPlays = kBonusPlays;
  // Far above a full history (every card with a bonus round is about 2.5 MB): a
  // larger file is not one the game wrote.
  static constexpr std::uintmax_t kMostBytes = 8u << 20;

  explicit CardHistory(const std::filesystem::path& folder);
  ~CardHistory();
  CardHistory(const CardHistory&) = delete;
  CardHistory& operator=(const CardHistory&) = delete;

  // Writes through `writer` from now on, in order with whatever else it
  // writes (the save file), so that a settled card's frame never waits for
  // the disk.
  void writeInBackground(platform::SaveWriter& writer);
  // The same with a writer of the history's own.
  void writeInBackground();
  // Everything added is on disk before this returns; false when it is not.
  bool lastAttempt();

  // The game's own rules for a record read back (its pay, its balls); a record
  // that breaks them is set aside like a malformed one.
  void setRuleCheck(std::function<bool(const PlayRecord&)> rules);
  // Reads the file; once per launch.
  void load();
  // Adds records and hands them to the file in one append. A bonus play with
  // no card before it (the history began inside a bonus) is not kept.
  void add(const PlayRecord& record);
  void add(std::span<const PlayRecord> records);

  // Whether that card's card record, or its bonus plays, are in the history.
  bool holds(std::uint64_t card, PlayRecord::Kind kind) const;
  std::uint64_t lastCard() const { return lastCard_; }

  const std::deque<PlayRecord>& records() const { return records_; }
  // The cards played before the records kept.
  const HistoryTally& earlier() const { return earlier_; }
  const std::filesystem::path& path() const { return file_; }
  // Where damaged lines (or a whole file that was not a history) were set
  // aside this launch; empty when nothing was.
  const std::filesystem::path& setAside() const { return setAside_; }
  // Whether the whole file was set aside and a new history began.
  bool begunAnew() const { return begunAnew_; }

  // The file's text for a tally and records; and one record's line.
  static std::string textOf(const HistoryTally& earlier, const std::deque<PlayRecord>& records);
  static std::string lineOf(const PlayRecord& record);
  // The records of a history's text as the game wrote it, for tools that
  // check a history without changing it: false, with `why` naming the first
  // line that does not read as a record (a check that fails, a shape no game
  // writes), when the text is not a whole history. A last line a kill cut
  // short is no record and is passed over, as the game does.
  static bool parse(std::string_view text, std::deque<PlayRecord>& out, std::string& why);
  // Cuts the file down to its newest `cardsKept` cards, their tallies added to
  // its second line, atomically; false with `why` set when it cannot.
  static bool trimFile(const std::filesystem::path& file, int cardsKept, std::string& why);

 private:
  struct Reading;
  void readText(const std::string& text);
  void setAsideWhole(const std::string& why);
  void rewrite(const std::string& aside);
  void keep(const PlayRecord& record);
  void dropOldestCard();
  void write(std::string lines, bool cardsAdded);

  std::filesystem::path file_;
  std::deque<PlayRecord> records_;
  HistoryTally earlier_;
  std::function<bool(const PlayRecord&)> rules_;
  std::filesystem::path setAside_;
  std::uint64_t lastCard_ = 0;
  int cards_ = 0;      // in records_
  int fileCards_ = 0;  // in the file, which keeps some beyond records_ until a trim
  bool begunAnew_ = false;
  bool lastWriteFailed_ = false;  // without a writer: the last write did not reach the disk
  // False when the file could not be read: writing would lose what it holds.
  bool keeping_ = true;
  // The file must be written whole before lines can be appended to it.
  bool writeWhole_ = true;
  bool rewrittenForFailure_ = false;  // the writer's failure has had its whole text
  std::unique_ptr<platform::SaveWriter> ownWriter_;
  platform::SaveWriter* writer_ = nullptr;
};

}  // namespace state
