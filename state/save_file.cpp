/*
 * Moves the game's saved variables and the records of its cards between memory and an ini store.
 * The saved variables go through one table that ties each key to its GameState member; the card in
 * play, the last card, the next card's seed and the draw word have sections of their own. Each
 * operation opens the store and closes it again, and a Batch around several of them joins them
 * into one commit.
 */
#include "state/save_file.h"

#include <array>

#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "state/card_seeds.h"
#include "state/whole_number.h"

namespace state {

namespace {
using G = GameState;
// These names are the file's format: after a change to one, values already saved under the old
// name are no longer found.
constexpr std::string_view kPrefs = "prefs";
constexpr std::string_view kAchievements = "achievements";
constexpr std::string_view kFakeMoney = "fakemoney";
constexpr std::string_view kCardInPlay = "cardinplay";
constexpr std::string_view kWager = "wager";
constexpr std::string_view kBonusWon = "bonuswon";
constexpr std::string_view kCard = "card";
constexpr std::string_view kSeed = "seed";
constexpr std::string_view kMarks = "marks";
constexpr std::string_view kBet = "bet";
constexpr std::string_view kDenom = "denom";
constexpr std::string_view kSpots = "spots";
constexpr std::string_view kToppedUp = "toppedup";
constexpr std::string_view kBonus = "bonus";
constexpr std::string_view kPlaysDone = "playsdone";
constexpr std::string_view kRoundPaid = "roundpaid";
constexpr std::string_view kCards = "cards";
constexpr std::string_view kLast = "last";
constexpr std::string_view kCommitment = "commitment";
constexpr std::string_view kWord = "word";
constexpr std::string_view kNextCard = "nextcard";
constexpr std::string_view kDrawWord = "drawword";
// One name serves as the enum entry, the text in the file and the GameState member, so renaming a
// member also renames its key in the save.
#define KEY(section, name) \
  SaveKeyInfo { SaveKey::name, section, #name, &G::name }
// The order must be that of SaveKey, because saveKeyInfo uses the enum's value as the index.
const std::array kKeys{
    KEY(kPrefs, denom),
    KEY(kPrefs, music),
    KEY(kPrefs, theme),
    KEY(kPrefs, speedpick),
    KEY(kPrefs, showcredits),
    KEY(kPrefs, firstlaunch),
    KEY(kAchievements, level),
    KEY(kAchievements, levelhealth),
    KEY(kAchievements, unlockscarab),
    KEY(kAchievements, unlockfaces),
    KEY(kAchievements, unlockeyes),
    KEY(kAchievements, unlockmouths),
    KEY(kAchievements, unlockpendants),
    KEY(kAchievements, unlockhairs),
    KEY(kAchievements, unlockrandombonuses),
    KEY(kAchievements, unlockautoroll),
    KEY(kAchievements, unlockanimatedneska),
    KEY(kAchievements, unlockhiddenbet),
    KEY(kAchievements, unlocknoads),
    KEY(kFakeMoney, credit),
    KEY(kFakeMoney, overall),
    KEY(kFakeMoney, wins),
    KEY(kFakeMoney, losses),
    KEY(kFakeMoney, gooseeggs),
    KEY(kFakeMoney, bestwin),
};
#undef KEY
// Catches a key added or dropped by mistake, but not two that have changed places.
static_assert(kKeys.size() == 25);
}  // namespace

std::span<const SaveKeyInfo> saveKeys() { return kKeys; }

const SaveKeyInfo& saveKeyInfo(SaveKey key) { return kKeys[static_cast<std::size_t>(key)]; }

SaveFile::SaveFile(const std::filesystem::path& folder) : store_(folder / kSaveFileName) {}

bool SaveFile::readAll(GameState& s) {
  store_.open();
  // A refused file leaves `s` untouched, so the caller must not take its contents for saved
  // values.
  if (!store_.refusal().empty()) {
    store_.close();
    return false;
  }
  noteUnreadableKeys();
  for (const SaveKeyInfo& k : kKeys) {
    const double v = store_.read(k.section, k.name, 0);
    // The table holds pointers to members of different types; visit picks the right one, and
    // whole-number members go through toWhole instead of a plain cast.
    std::visit(
        [&](auto member) {
          using M = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<M, double>) {
            s.*member = v;
          } else {
            s.*member = toWhole<M>(v);
          }
        },
        k.member);
  }
  store_.close();
  return true;
}

void SaveFile::noteUnreadableKeys() {
  // Emptied first, so that a second readAll does not list the same keys twice.
  unreadable_.clear();
  unreadableNames_.clear();
  auto note = [&](std::string_view section, std::string_view key) {
    if (!store_.holdsUnreadableValue(section, key)) return false;
    if (!unreadableNames_.empty()) unreadableNames_ += ", ";
    unreadableNames_ += key;
    return true;
  };
  for (const SaveKeyInfo& k : kKeys) {
    if (note(k.section, k.name)) unreadable_.push_back(k.key);
  }
  // Both are looked up before they are combined: written as one `||` of the two calls, an
  // unreadable wager would keep the bonus from being named too.
  const bool wager = note(kCardInPlay, kWager);
  const bool bonusWon = note(kCardInPlay, kBonusWon);
  unreadableCard_ = wager || bonusWon;
}

void SaveFile::replaceUnreadableValues(const GameState& s) {
  // Joins the separate saves and the clearing, so the replacements reach the file together when
  // `commit` goes out of scope.
  Batch commit(*this);
  for (SaveKey key : unreadable_) save(s, {key});
  if (unreadableCard_) clearCardInPlay();
}

void SaveFile::save(const GameState& s, std::initializer_list<SaveKey> keys) {
  store_.open();
  for (SaveKey key : keys) {
    const SaveKeyInfo& k = saveKeyInfo(key);
    std::visit(
        [&](auto member) { store_.write(k.section, k.name, static_cast<double>(s.*member)); },
        k.member);
  }
  store_.close();
  // Goes up once per call however many keys were written; the record methods below do not count
  // here.
  ++commits_;
}

SaveFile::Batch::Batch(SaveFile& file) : file_(file) { file_.store_.beginBatch(); }

// Ending the batch in the destructor closes it on an early return as well.
SaveFile::Batch::~Batch() { file_.store_.endBatch(); }

// Keys the record lacks read as 0, so fields that a writer leaves out come back as zero or None.
CardInPlay SaveFile::cardInPlay() {
  store_.open();
  CardInPlay card;
  card.wager = store_.read(kCardInPlay, kWager, 0);
  card.bonuswon = store_.read(kCardInPlay, kBonusWon, 0);
  card.card = toWhole<std::uint64_t>(store_.read(kCardInPlay, kCard, 0));
  card.seed = store_.readWord(kCardInPlay, kSeed);
  card.commitment = store_.readWord(kCardInPlay, kCommitment);
  card.word = store_.readWord(kCardInPlay, kWord);
  card.marks = store_.readWord(kCardInPlay, kMarks);
  card.bet = toWhole<int>(store_.read(kCardInPlay, kBet, 0));
  card.denom = toWhole<int>(store_.read(kCardInPlay, kDenom, 0));
  card.spots = toWhole<int>(store_.read(kCardInPlay, kSpots, 0));
  card.toppedUp = store_.read(kCardInPlay, kToppedUp, 0) == 1;
  // Any number but 1 or 2 counts as no bonus, so a strange value never becomes an enum value
  // without a name. recordBonus writes the enum's own number, so Earned must stay 1 and Random 2.
  const int bonus = toWhole<int>(store_.read(kCardInPlay, kBonus, 0));
  card.bonus = bonus == 1   ? CardInPlay::Bonus::Earned
               : bonus == 2 ? CardInPlay::Bonus::Random
                            : CardInPlay::Bonus::None;
  card.playsDone = toWhole<int>(store_.read(kCardInPlay, kPlaysDone, 0));
  card.roundpaid = store_.read(kCardInPlay, kRoundPaid, 0);
  store_.close();
  return card;
}

namespace {
// What both records hold: the card and what its plays are drawn and paid by.
void writeCard(platform::IniStore& store, const CardInPlay& card) {
  // Numbers are stored as double, which holds whole numbers exactly up to 2 to the power 53.
  store.write(kCardInPlay, kCard, static_cast<double>(card.card));
  if (!card.seed.empty()) store.writeWord(kCardInPlay, kSeed, card.seed);
  if (!card.commitment.empty()) store.writeWord(kCardInPlay, kCommitment, card.commitment);
  if (!card.word.empty()) store.writeWord(kCardInPlay, kWord, card.word);
  store.write(kCardInPlay, kBet, card.bet);
  store.write(kCardInPlay, kDenom, card.denom);
  store.write(kCardInPlay, kSpots, card.spots);
  store.writeWord(kCardInPlay, kMarks, card.marks);
}
}  // namespace

void SaveFile::recordCardCharged(const CardInPlay& card) {
  store_.open();
  // Takes away what the last record held, such as a bonus round's playsdone, which this one does
  // not write.
  store_.removeSection(kCardInPlay);
  store_.write(kCardInPlay, kWager, card.wager);
  writeCard(store_, card);
  store_.write(kCardInPlay, kToppedUp, card.toppedUp ? 1 : 0);
  // Kept in a section of its own, so the number outlives clearCardInPlay and numbering goes on
  // from it.
  store_.write(kCards, kLast, static_cast<double>(card.card));
  store_.close();
}

// Replaces the whole record, so the wager and the top-up mark written at the charge are gone
// afterwards and cardInPlay gives 0 and false for them.
void SaveFile::recordBonus(const CardInPlay& card) {
  store_.open();
  store_.removeSection(kCardInPlay);
  writeCard(store_, card);
  store_.write(kCardInPlay, kBonus, static_cast<int>(card.bonus));
  store_.write(kCardInPlay, kPlaysDone, card.playsDone);
  if (card.bonuswon != 0) store_.write(kCardInPlay, kBonusWon, card.bonuswon);
  if (card.roundpaid != 0) store_.write(kCardInPlay, kRoundPaid, card.roundpaid);
  store_.close();
}

std::optional<std::uint64_t> SaveFile::lastCard() {
  store_.open();
  // The default of -1 tells a save without this key from one that holds card 0.
  const double last = store_.read(kCards, kLast, -1);
  store_.close();
  if (last < 0) return std::nullopt;
  return toWhole<std::uint64_t>(last);
}

void SaveFile::recordNextCard(std::uint64_t card, std::string_view seed) {
  store_.open();
  store_.write(kNextCard, kCard, static_cast<double>(card));
  store_.writeWord(kNextCard, kSeed, seed);
  store_.close();
}

// Gives 0 when no next card is saved. `seed` is overwritten in either case and is not checked
// here; takeNextCardSeed does that with seedFromHex.
std::uint64_t SaveFile::nextCard(std::string& seed) {
  store_.open();
  const double card = store_.read(kNextCard, kCard, 0);
  seed = store_.readWord(kNextCard, kSeed);
  store_.close();
  return toWhole<std::uint64_t>(card);
}

void SaveFile::recordDrawWord(std::string_view word) {
  store_.open();
  store_.writeWord(kDrawWord, kWord, word);
  store_.close();
}

std::string SaveFile::drawWord() {
  store_.open();
  std::string word = store_.readWord(kDrawWord, kWord);
  store_.close();
  // The file can be edited by hand, so a word that breaks the rule counts as none.
  return isDrawWord(word) ? word : std::string();
}

void SaveFile::clearCardInPlay() {
  store_.open();
  store_.removeSection(kCardInPlay);
  store_.close();
}

void SaveFile::removeLeftovers() { platform::atomic_file::removeLeftovers(store_.path()); }

// Reads the file afresh through a second SaveFile, which leaves this one's notes on unreadable
// keys alone, and lists what differs with the value in memory, as in "credit 12.5, wins 3".
std::string SaveFile::notKept(const GameState& s) const {
  SaveFile onDisk(store_.path().parent_path());
  GameState saved;
  const bool read = onDisk.readAll(saved);
  std::string list;
  for (const SaveKeyInfo& k : kKeys) {
    std::visit(
        [&](auto member) {
          // When the file could not be read nothing counts as kept, so the list then names every
          // key.
          if (read && saved.*member == s.*member) return;
          if (!list.empty()) list += ", ";
          list += std::string(k.name) + " " +
                  std::string(platform::exactNumber(static_cast<double>(s.*member)).view());
        },
        k.member);
  }
  return list;
}

bool SaveFile::lastAttempt() { return store_.finish(); }

}  // namespace state
