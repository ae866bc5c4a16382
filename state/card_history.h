#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string>
#include <string_view>

namespace platform {
class SaveWriter;
}

namespace state {

// One card of the base game or one play of a bonus round, as the player saw it.
// A bonus play carries the bet, coin value and marks of the card that opened it.
struct PlayRecord {
  enum class Kind : std::uint8_t { Card, BonusPlay };
  Kind kind = Kind::Card;
  int bet = 0;            // coins
  int denom = 0;          // cents per coin
  long long paid = 0;     // coins paid by this play (a bonus play's doubled pay)
  double credit = 0;      // play money in dollars after the card's settlement (cards only)
  bool toppedUp = false;  // the card's start added play money (cards only)
  int markCount = 0;
  std::array<std::uint8_t, 10> marks{};
  std::array<std::uint8_t, 20> drawn{};
  std::uint64_t card = 0;  // the card's sequence number (0 in records of earlier versions)
  std::string seed;        // the seed its balls follow from, in hex; empty when none
  // SHA-256 of the seed, in hex, as shown before the card was marked; empty in
  // records of earlier versions, whose balls follow the seed itself.
  std::string commitment;
  std::string word;  // the player's word mixed into the draw; empty when none

  int hits() const;
  bool isCard() const { return kind == Kind::Card; }
};

inline constexpr std::string_view kHistoryFileName = "cardhistory.txt";

// The player's last few thousand cards with their bonus plays, kept in a file
// beside the save file. Every record is committed at once, with the save
// file's care; a file that does not read back as a history is set aside (renamed
// beside it) and a new history begins, so a damaged file never stops play.
class CardHistory {
 public:
  static constexpr int kCardsKept = 3000;
  // Far above a full history (every card with a bonus round is about 2 MB): a
  // larger file is not one the game wrote.
  static constexpr std::uintmax_t kMostBytes = 8u << 20;

  explicit CardHistory(const std::filesystem::path& folder);
  ~CardHistory();
  CardHistory(const CardHistory&) = delete;
  CardHistory& operator=(const CardHistory&) = delete;

  // Commits on a thread of their own from now on, as the save file does, so
  // that a settled card's frame never waits for the disk.
  void writeInBackground();
  // Everything added is on disk before this returns; false when it is not.
  bool lastAttempt();

  // Reads the file; once per launch.
  void load();
  // Adds a record and commits the file. A bonus play with no card before it
  // (the history began inside a bonus) is not kept.
  void add(const PlayRecord& record);
  // Adds the records in one commit (a bonus round's plays at its end).
  void add(std::span<const PlayRecord> records);
  // Whether a record of that kind for card number `card` is held.
  bool holds(std::uint64_t card, PlayRecord::Kind kind) const;

  const std::deque<PlayRecord>& records() const { return records_; }
  const std::filesystem::path& path() const { return file_; }
  // Where a damaged file was set aside this launch; empty when none was.
  const std::filesystem::path& setAside() const { return setAside_; }
  int commits() const { return commits_; }

  // The file's text for these records, and the records of a text; false when
  // the text is not a whole, well-formed history.
  static std::string textOf(const std::deque<PlayRecord>& records);
  static bool parse(std::string_view text, std::deque<PlayRecord>& out);

 private:
  void dropOldestCard();
  void setAsideDamaged();
  void commit();

  std::filesystem::path file_;
  std::deque<PlayRecord> records_;
  std::filesystem::path setAside_;
  int cards_ = 0;
  int commits_ = 0;
  bool warned_ = false;
  // False when the file could not be read: writing would lose what it holds.
  bool keeping_ = true;
  std::unique_ptr<platform::SaveWriter> writer_;
};

}  // namespace state
