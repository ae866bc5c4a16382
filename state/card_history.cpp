/*
 * Keeps the newest cards and their bonus plays in memory and mirrors them in a text log on disk.
 * load() passes each line through Reading, which keeps good records and collects bad lines, and
 * has the file rewritten when the two differ. add() puts records into the deque first and then
 * hands their lines to write(), which appends them or commits the whole text. Memory is cut at
 * kCardsKept at once, while the file may run ahead until trimFile() cuts it. Rules are applied
 * only while load() reads, so setRuleCheck() has to come before it.
 */
#include "state/card_history.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/ini_store.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/save_writer.h"
#include "state/card_seeds.h"

namespace state {

namespace {

// The first line decides how the rest is read: under this header a tally line comes next, and each
// line after the header ends in a check.
constexpr std::string_view kHeader = "keno card history 2";
// Files of earlier versions: written whole, with no card numbers and no checks.
constexpr std::string_view kFirstHeader = "keno card history 1";
constexpr std::string_view kSetAsideSuffix = ".damaged";
// Stands between a line's content and the eight hex digits of its check.
constexpr std::string_view kCheckMark = " *";
constexpr int kNumbers = 80;
constexpr int kMinMarks = 3;
constexpr int kMaxBet = 10;
constexpr int kMaxDenom = 10000;
constexpr std::size_t kSeedDigits = 64;
// Twice the top pay of the table at the largest bet: nothing pays more.
constexpr long long kMostCoins = 2LL * 2000 * kMaxBet;

// Runs of spaces count as one separator and give no empty words. The views point into the text
// behind `line`, which must outlive them.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const auto end = line.find(' ');
    out.push_back(line.substr(0, end));
    // The last word has no space after it, and remove_prefix must not be given npos, so the whole
    // rest goes.
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  return out;
}

// Reads the entire word as a number from low to high. from_chars skips no leading spaces, and at
// == end refuses trailing characters, so "12x" fails. On failure `out` may already hold a value.
template <class T>
bool wholeIn(std::string_view word, T low, T high, T& out) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, out);
  return error == std::errc{} && at == end && out >= low && out <= high;
}

// Numbers as a run of two-digit pairs ("031780"): distinct, 1 to 80.
template <std::size_t N>
bool numbersIn(std::string_view word, int count, std::array<std::uint8_t, N>& out) {
  // A run of 20 numbers must be exactly 40 characters, which keeps each substr below in range; a
  // count above N is refused before the array is written.
  if (word.size() != static_cast<std::size_t>(2 * count) || count > static_cast<int>(N))
    return false;
  std::array<bool, kNumbers + 1> seen{};
  for (int i = 0; i < count; ++i) {
    int number = 0;
    // The range test comes first, because only a number from 1 to 80 may index `seen`.
    if (!wholeIn(word.substr(static_cast<std::size_t>(2 * i), 2), 1, kNumbers, number) ||
        seen[static_cast<std::size_t>(number)])
      return false;
    seen[static_cast<std::size_t>(number)] = true;
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(number);
  }
  return true;
}

// Writes the form numbersIn() reads: 7 becomes "07" and 80 becomes "80". The fixed width is what
// lets the numbers stand without separators.
template <std::size_t N>
void appendNumbers(std::string& out, const std::array<std::uint8_t, N>& numbers, int count) {
  for (int i = 0; i < count; ++i) {
    const int number = numbers[static_cast<std::size_t>(i)];
    out += static_cast<char>('0' + number / 10);
    out += static_cast<char>('0' + number % 10);
  }
}

// Reads a seed or a commitment. A "-" means none and empties `out`; anything else must be 64
// lower-case hex digits, so the same value in capitals is refused.
bool seedIn(std::string_view word, std::string& out) {
  if (word == "-") {
    out.clear();
    return true;
  }
  if (word.size() != kSeedDigits ||
      word.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return false;
  out = std::string(word);
  return true;
}

// FNV-1a: enough to tell a line the game wrote from one torn, mixed or edited.
std::uint32_t checkOf(std::string_view text) {
  // The unsigned product wraps at 32 bits, as the hash needs. The cast to uint8_t keeps a char
  // above 127 from being sign-extended into the upper bits where char is signed.
  std::uint32_t h = 2166136261u;
  for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// to_chars writes no leading zeros, so they are put in front: 0x1a2b gives "00001a2b". Eight
// digits hold any 32-bit value, so the conversion always fits.
std::string checkText(std::string_view text) {
  char digits[9];
  const auto [end, error] = std::to_chars(digits, digits + 8, checkOf(text), 16);
  std::string out(8 - static_cast<std::size_t>(end - digits), '0');
  out.append(digits, end);
  return out;
}

// The check is taken over the content alone, before the mark is added, because contentOf()
// compares it the same way.
std::string checked(std::string line) {
  const std::string check = checkText(line);
  line += kCheckMark;
  line += check;
  line += '\n';
  return line;
}

// The line's content when its check holds.
bool contentOf(std::string_view line, std::string_view& content) {
  // The last mark is the one that counts. What follows it must equal the eight digits exactly, so
  // even one extra character after the check makes the line fail.
  const auto mark = line.rfind(kCheckMark);
  if (mark == std::string_view::npos) return false;
  content = line.substr(0, mark);
  return line.substr(mark + kCheckMark.size()) == checkText(content);
}

// The seed's commitment and the player's word ("-" for none) that end the
// line of a card whose commitment was shown before it was marked.
bool commitmentIn(std::string_view commitment, std::string_view word, PlayRecord& r) {
  // A commitment counts only with its seed, so parseCard() has to read the seed into `r` before it
  // calls this.
  if (!seedIn(commitment, r.commitment) || r.commitment.empty() || r.seed.empty()) return false;
  if (word != "-") r.word = std::string(word);
  // A "-" leaves r.word empty, so isDrawWord() has to accept an empty word for such a line to be
  // read.
  return isDrawWord(r.word) && !r.word.empty() == (word != "-");
}

// A card's line: "c card bet denom paid credit topup marks drawn seed", then
// "commitment word" where the card had a commitment; the first version's has
// no card and no seed.
bool parseCard(const std::vector<std::string_view>& w, bool numbered, PlayRecord& r) {
  // Without a card number the columns start one place earlier: the bet is w[2] in a numbered line
  // and w[1] in a line of the first version.
  const std::size_t at = numbered ? 2 : 1;
  const bool committed = numbered && w.size() == 12u;
  // The count is settled before any word is indexed: 12 with a commitment, 10 without, 8 in the
  // first version.
  if (w.size() != (numbered ? 10u : 8u) && !committed) return false;
  if (numbered && !wholeIn(w[1], std::uint64_t{1}, UINT64_MAX, r.card)) return false;
  int topUp = 0;
  // The finite test is needed beside r.credit < 0, since a NaN would pass that comparison.
  if (!wholeIn(w[at], 1, kMaxBet, r.bet) || !wholeIn(w[at + 1], 1, kMaxDenom, r.denom) ||
      !wholeIn(w[at + 2], 0LL, kMostCoins, r.paid) || !platform::parseNumber(w[at + 3], r.credit) ||
      !std::isfinite(r.credit) || r.credit < 0 || !wholeIn(w[at + 4], 0, 1, topUp))
    return false;
  if (numbered && !seedIn(w[9], r.seed)) return false;
  if (committed && !commitmentIn(w[10], w[11], r)) return false;
  r.kind = PlayRecord::Kind::Card;
  r.toppedUp = topUp == 1;
  // The count comes from the length: "031780" has 6 characters, so 3 marks. An odd length is
  // caught in numbersIn(), where twice the count no longer matches it, and so are more than 10
  // marks.
  r.markCount = static_cast<int>(w[at + 5].size() / 2);
  return r.markCount >= kMinMarks && numbersIn(w[at + 5], r.markCount, r.marks) &&
         numbersIn(w[at + 6], 20, r.drawn);
}

// A bonus play keeps only what differs from its card: "b card paid drawn".
bool parseBonusPlay(const std::vector<std::string_view>& w, bool numbered, const PlayRecord& card,
                    PlayRecord& r) {
  const std::size_t at = numbered ? 2 : 1;
  if (w.size() != (numbered ? 4u : 3u)) return false;
  // Bet, coin value, marks, seed, commitment and word all come from the card; the two fields that
  // hold for cards only are cleared again below.
  r = card;
  r.kind = PlayRecord::Kind::BonusPlay;
  r.credit = 0;
  r.toppedUp = false;
  // wholeIn() overwrites the number copied from the card, so the line must name the very card it
  // follows.
  if (numbered && (!wholeIn(w[1], std::uint64_t{1}, UINT64_MAX, r.card) || r.card != card.card))
    return false;
  return wholeIn(w[at], 0LL, kMostCoins, r.paid) && numbersIn(w[at + 1], 20, r.drawn);
}

// The number of cards is read first because it bounds won and lost, which must add up to it. The
// limit of a quarter of the 64-bit range leaves count() room to add to the sums. On false, `t` may
// be partly filled.
bool parseTally(std::string_view content, HistoryTally& t) {
  const std::vector<std::string_view> w = words(content);
  constexpr std::int64_t kMost = INT64_MAX / 4;
  return w.size() == 6 && w[0] == "t" && wholeIn(w[1], std::int64_t{0}, kMost, t.cards) &&
         wholeIn(w[2], std::int64_t{0}, t.cards, t.won) &&
         wholeIn(w[3], std::int64_t{0}, t.cards, t.lost) && t.won + t.lost == t.cards &&
         wholeIn(w[4], std::int64_t{0}, kMost, t.wageredCents) &&
         wholeIn(w[5], std::int64_t{0}, kMost, t.paidCents);
}

// The order of the fields is the one parseTally() reads back, so the two must change together.
std::string tallyLine(const HistoryTally& t) {
  return checked("t " + std::to_string(t.cards) + ' ' + std::to_string(t.won) + ' ' +
                 std::to_string(t.lost) + ' ' + std::to_string(t.wageredCents) + ' ' +
                 std::to_string(t.paidCents));
}

}  // namespace

// Looks only at the first markCount marks, as the rest of the array is unused. Numbers read from a
// file are distinct, so each mark then adds 0 or 1.
int PlayRecord::hits() const {
  int count = 0;
  for (int m = 0; m < markCount; ++m)
    count += static_cast<int>(
        std::count(drawn.begin(), drawn.end(), marks[static_cast<std::size_t>(m)]));
  return count;
}

// A bonus play adds to the paid sum alone. A card with a bet of 5 coins at 25 cents that pays 10
// coins is one won card, 125 cents wagered and 250 paid; a bonus play of it paying 4 coins adds
// 100 cents more.
void HistoryTally::count(const PlayRecord& r) {
  if (r.isCard()) {
    ++cards;
    ++(r.paid > 0 ? won : lost);
    wageredCents += static_cast<std::int64_t>(r.bet) * r.denom;
  }
  paidCents += r.paid * r.denom;
}

// The lines of a file as they are read: each one kept, or set aside.
struct CardHistory::Reading {
  explicit Reading(const std::function<bool(const PlayRecord&)>& rulesToCheck)
      : rules(rulesToCheck) {}
  // Held by reference, so the function must outlive the Reading; callers therefore pass a named
  // one, even when it is empty.
  const std::function<bool(const PlayRecord&)>& rules;
  // The caller sets this from the header before the first line is taken.
  bool numbered = true;
  std::deque<PlayRecord> records;
  HistoryTally earlier;
  std::string aside;      // the lines set aside, as they were
  bool changed = false;   // the file must be rewritten to hold what was kept
  int playsOfCard = 0;    // bonus plays after the last card kept
  bool cardKept = false;  // the last card line was kept: its plays may follow

  // `finished` tells whether a newline ended the line. Without one the line is dropped with no
  // look at its check and is not put in `aside`; a finished line that take() refuses is.
  void line(std::string_view raw, bool finished) {
    if (!finished) {
      changed = true;  // the line a kill cut short: it never was a record
      return;
    }
    if (!take(raw)) {
      aside.append(raw).push_back('\n');
      changed = true;
    }
  }

  // Adds one record, or returns false and leaves `records` as it was. Lines must come in file
  // order, because each is judged against the records kept before it.
  bool take(std::string_view raw) {
    std::string_view content = raw;
    if (numbered && !contentOf(raw, content)) return false;
    const std::vector<std::string_view> w = words(content);
    PlayRecord r;
    if (w.empty()) return false;
    if (w[0] == "c") {
      // Cleared before the card is parsed: if this card is refused, the bonus plays after it are
      // refused too, instead of being joined to an older card.
      cardKept = false;
      if (!parseCard(w, numbered, r)) return false;
      // Cards of the first version are numbered from 1 in file order; a refused line uses up no
      // number.
      if (!numbered) r.card = records.empty() ? 1 : lastCard() + 1;
      // Card numbers must rise, though gaps are allowed, so a repeated card is refused.
      // CardHistory::holds() relies on this order.
      if (r.card <= lastCard() || !plausible(r)) return false;
      cardKept = true;
      playsOfCard = 0;
    } else if (w[0] == "b") {
      // cardKept also guarantees that there is a card for lastCardRecord() to find, so it has to
      // be tested first. A refused play leaves it set, and later plays of the same card can still
      // be read.
      if (!cardKept || playsOfCard >= kMostBonusPlays ||
          !parseBonusPlay(w, numbered, lastCardRecord(), r) || !plausible(r))
        return false;
      ++playsOfCard;
    } else {
      return false;
    }
    records.push_back(std::move(r));
    return true;
  }

  // An empty function means that no rules are checked.
  bool plausible(const PlayRecord& r) const { return !rules || rules(r); }
  std::uint64_t lastCard() const { return records.empty() ? 0 : records.back().card; }
  const PlayRecord& lastCardRecord() const {
    // Steps back over the bonus plays to their card. There is no test for the end, so `records`
    // must hold a card.
    auto card = records.rbegin();
    while (!card->isCard()) ++card;
    return *card;
  }
};

CardHistory::CardHistory(const std::filesystem::path& folder) : file_(folder / kHistoryFileName) {}

// Defined here because the header only declares SaveWriter, and unique_ptr needs the complete type
// to delete it.
CardHistory::~CardHistory() = default;

void CardHistory::setRuleCheck(std::function<bool(const PlayRecord&)> rules) {
  rules_ = std::move(rules);
}

// Writes the columns in the order parseCard() and parseBonusPlay() read them in a numbered file; a
// change here needs the same change there.
std::string CardHistory::lineOf(const PlayRecord& r) {
  std::string out;
  out.reserve(120);
  out += r.isCard() ? "c " : "b ";
  out += std::to_string(r.card);
  out += ' ';
  if (r.isCard()) {
    out +=
        std::to_string(r.bet) + ' ' + std::to_string(r.denom) + ' ' + std::to_string(r.paid) + ' ';
    out += platform::exactNumber(r.credit).view();
    out += r.toppedUp ? " 1 " : " 0 ";
    appendNumbers(out, r.marks, r.markCount);
  } else {
    out += std::to_string(r.paid);
  }
  out += ' ';
  appendNumbers(out, r.drawn, 20);
  // The seed's column is filled even when there is no seed, so that the columns after it keep
  // their places.
  if (r.isCard()) out += ' ' + (r.seed.empty() ? std::string("-") : r.seed);
  if (r.isCard() && !r.commitment.empty())
    out += ' ' + r.commitment + ' ' + (r.word.empty() ? std::string("-") : r.word);
  return checked(std::move(out));
}

// The current header is written whatever the records were read from, so a history of the first
// version comes out numbered and checked.
std::string CardHistory::textOf(const HistoryTally& earlier,
                                const std::deque<PlayRecord>& records) {
  std::string out(kHeader);
  out += '\n';
  out.reserve(records.size() * 110 + 64);
  out += tallyLine(earlier);
  for (const PlayRecord& r : records) out += lineOf(r);
  return out;
}

void CardHistory::load() {
  // A rewrite killed half-way leaves its temporary file; nothing else does.
  platform::atomic_file::removeLeftovers(file_);
  records_.clear();
  earlier_ = {};
  cards_ = fileCards_ = 0;
  lastCard_ = 0;
  keeping_ = true;
  // Stays true through the early returns below, because an empty file, or one moved aside, has no
  // header and tally for lines to follow. readText() clears it once the file has been read
  // through.
  writeWhole_ = true;
  std::error_code error;
  // An error in finding the size is not taken as damage; the read below decides what happens.
  if (const auto size = std::filesystem::file_size(file_, error); !error && size > kMostBytes) {
    setAsideWhole("it is larger than any card history");
    return;
  }
  std::string text;
  const int failure = platform::readWholeFile(file_, text, kMostBytes);
  if (failure != 0) {
    // Unreadable now is not damaged: leave the file for a later launch.
    platform::logWarning("cannot read " + file_.string() + ": " + std::strerror(failure) +
                         "; this launch's cards are not kept");
    keeping_ = false;
    return;
  }
  try {
    readText(text);
  } catch (const std::exception&) {
    // The file itself may be whole, so writing stops here: a later commit of the emptied records
    // would replace everything in it.
    records_.clear();
    keeping_ = false;
    platform::logWarning("not enough memory to read " + file_.string() +
                         "; this launch's cards are not kept");
  }
}

// Follows the same steps as readText(), but stops at the first bad line, checks no game rules and
// touches no file.
bool CardHistory::parse(std::string_view rest, std::deque<PlayRecord>& out, std::string& why) {
  const auto firstEnd = rest.find('\n');
  const std::string_view header = rest.substr(0, firstEnd);
  if (firstEnd == std::string_view::npos || (header != kHeader && header != kFirstHeader)) {
    why = "it is not a card history";
    return false;
  }
  rest.remove_prefix(firstEnd + 1);
  const std::function<bool(const PlayRecord&)> noRules;
  Reading reading(noRules);
  reading.numbered = header == kHeader;
  int lineNumber = 1;
  if (reading.numbered) {
    const auto end = rest.find('\n');
    std::string_view content;
    ++lineNumber;
    if (end == std::string_view::npos || !contentOf(rest.substr(0, end), content) ||
        !parseTally(content, reading.earlier)) {
      why = "its tallies (line 2) do not read";
      return false;
    }
    rest.remove_prefix(end + 1);
  }
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    ++lineNumber;
    if (end != std::string_view::npos && !reading.take(rest.substr(0, end))) {
      // lastCard() is the card of the last good record, or 0 when the very first one fails.
      why = "line " + std::to_string(lineNumber) + " (after card " +
            std::to_string(reading.lastCard()) + ") is not a record the game wrote";
      return false;
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  // `out` is changed only here, so a caller keeps its old records on failure.
  out = std::move(reading.records);
  return true;
}

void CardHistory::readText(const std::string& text) {
  if (text.empty()) return;  // no history yet: the first card writes the file
  std::string_view rest = text;
  const auto firstEnd = rest.find('\n');
  const std::string_view header = rest.substr(0, firstEnd);
  // A header without its newline is refused too, so remove_prefix() below always has a real
  // position.
  if (firstEnd == std::string_view::npos || (header != kHeader && header != kFirstHeader)) {
    setAsideWhole("it is not a card history");
    return;
  }
  rest.remove_prefix(firstEnd + 1);
  Reading reading(rules_);
  reading.numbered = header == kHeader;
  reading.changed = !reading.numbered;  // an earlier version's file is written anew once
  if (reading.numbered) {
    const auto end = rest.find('\n');
    std::string_view content;
    // A bad tally sets the whole file aside, whereas a bad record line costs only itself.
    if (end == std::string_view::npos || !contentOf(rest.substr(0, end), content) ||
        !parseTally(content, reading.earlier)) {
      setAsideWhole("its tallies do not read");
      return;
    }
    rest.remove_prefix(end + 1);
  }
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    reading.line(rest.substr(0, end), end != std::string_view::npos);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  earlier_ = reading.earlier;
  records_ = std::move(reading.records);
  for (const PlayRecord& r : records_) cards_ += r.isCard() ? 1 : 0;
  // Taken before memory is cut, as the file still holds the cards dropped below. A clean file of
  // 3200 cards leaves cards_ at 3000 and fileCards_ at 3200, so the 101st new card starts a trim.
  fileCards_ = cards_;
  // The last record may be a bonus play, which carries its card's number, so it serves as well.
  lastCard_ = records_.empty() ? 0 : records_.back().card;
  while (cards_ > kCardsKept) dropOldestCard();
  writeWhole_ = false;
  if (reading.changed) rewrite(reading.aside);
}

// The damaged lines go to a copy of their own before the file is rewritten
// without them: if they cannot be kept, the file is not touched.
void CardHistory::rewrite(const std::string& aside) {
  std::string why;
  if (!aside.empty()) {
    setAside_ = platform::atomic_file::keepAside(file_, kSetAsideSuffix, aside, why);
    if (setAside_.empty()) {
      platform::logWarning("the card history " + file_.string() +
                           " has damaged lines that cannot be set aside (" + why +
                           "); it is left as it is and this launch's cards are not kept");
      keeping_ = false;
      return;
    }
    platform::logWarning("damaged lines of the card history " + file_.string() +
                         " were set aside in " + setAside_.string() + "; the rest is kept");
  }
  if (!platform::atomic_file::commit(file_, textOf(earlier_, records_), why)) {
    platform::logWarning("cannot rewrite the card history " + file_.string() + " (" + why +
                         "); this launch's cards are not kept");
    keeping_ = false;
    return;
  }
  // The new file holds just the records in memory, so the two counts are equal again.
  fileCards_ = cards_;
  platform::announceCommit();
}

// Once the file is moved away, writeWhole_ is still true from load(), and the next record creates
// a new file with header and tally. If it cannot be moved, keeping_ goes false so that nothing is
// written over it.
void CardHistory::setAsideWhole(const std::string& whyDamaged) {
  std::string why;
  setAside_ = platform::atomic_file::moveAside(file_, kSetAsideSuffix, why);
  if (setAside_.empty()) {
    platform::logWarning("the card history " + file_.string() + " is damaged (" + whyDamaged +
                         ") and cannot be set aside (" + why +
                         "); it is left as it is and this launch's cards are not kept");
    keeping_ = false;
    return;
  }
  begunAnew_ = true;
  platform::logWarning("the card history " + file_.string() + " was damaged (" + whyDamaged +
                       "); it was set aside as " + setAside_.string() +
                       " and a new history begins");
}

// Walks back from the newest record and stops at the first lower card number, so asking about a
// recent card takes only a few steps. This needs the records in rising card order.
bool CardHistory::holds(std::uint64_t card, PlayRecord::Kind kind) const {
  for (auto r = records_.rbegin(); r != records_.rend() && r->card >= card; ++r)
    if (r->card == card && r->kind == kind) return true;
  return false;
}

void CardHistory::add(const PlayRecord& record) { add(std::span<const PlayRecord>(&record, 1)); }

void CardHistory::add(std::span<const PlayRecord> records) {
  try {
    std::string lines;
    bool cardsAdded = false;
    for (const PlayRecord& r : records) {
      if (!r.isCard() && records_.empty()) continue;
      // Memory comes before the file: write() may build the whole text from records_ instead of
      // using `lines`, and the new records must be in it.
      keep(r);
      cardsAdded = cardsAdded || r.isCard();
      lines += lineOf(r);
    }
    if (!lines.empty()) write(std::move(lines), cardsAdded);
  } catch (const std::exception&) {
    platform::logWarning("the card history could not keep a card");  // out of memory
  }
}

void CardHistory::keep(const PlayRecord& record) {
  records_.push_back(record);
  if (!record.isCard()) return;
  // The maximum keeps a record with a lower number from moving lastCard_ back.
  lastCard_ = std::max(lastCard_, record.card);
  // Counts the card as in the file ahead of write(), which sets the number anew when it writes the
  // whole text.
  ++fileCards_;
  if (++cards_ > kCardsKept) dropOldestCard();
}

// Removes a card together with its bonus plays, adding each to the tally first so that the totals
// do not change. The front must be a card; that holds because a play is never kept without one and
// whole groups are removed.
void CardHistory::dropOldestCard() {
  earlier_.count(records_.front());
  records_.pop_front();
  while (!records_.empty() && !records_.front().isCard()) {
    earlier_.count(records_.front());
    records_.pop_front();
  }
  --cards_;
}

// One record's lines on the frame thread; the whole file only when it must be
// written whole (the first card of a history, or after a failed write when
// there is no writer to keep the lines), and its trim on the writer thread.
void CardHistory::write(std::string lines, bool cardsAdded) {
  if (!keeping_) return;
  std::string why;
  // An append that failed may have met a file that is gone: the whole text
  // from memory holds all it did, and makes the file anew.
  // Once for each run of failures: the writer keeps that text until it goes.
  const bool failing = writer_ && !writer_->lastFailure(file_).empty();
  // If three cards settle during one run of failures, the first sends the whole text and the other
  // two are appended. The flag is cleared when the writer reports no failure, so a new run gets
  // its own whole text.
  if (failing && !rewrittenForFailure_) writeWhole_ = rewrittenForFailure_ = true;
  if (!failing) rewrittenForFailure_ = false;
  if (writeWhole_) {
    const std::string text = textOf(earlier_, records_);
    // The text leaves out any older cards the file still had, so its count falls to that of
    // memory.
    fileCards_ = cards_;
    if (writer_) {
      writer_->commit(file_, text);
    } else if (!platform::atomic_file::commit(file_, text, why)) {
      // writeWhole_ stays true on this path, so the next record tries the whole text again.
      lastWriteFailed_ = true;  // the commit told the failure itself (platform::SaveFailures)
      return;
    }
    writeWhole_ = false;
  } else if (writer_) {
    writer_->append(file_, std::move(lines));
  } else if (!platform::atomic_file::append(file_, lines, why)) {
    lastWriteFailed_ = true;
    // The lines that failed are now only in memory, so the next write must be the whole text,
    // which includes them.
    writeWhole_ = true;
    return;
  }
  // With a writer this means only that the work was handed over; lastAttempt() asks the writer
  // itself for the outcome.
  lastWriteFailed_ = false;
  if (!writer_) platform::announceCommit();
  // The trim starts when the count reaches 3301. A bonus play adds no card, so it starts none.
  if (!cardsAdded || fileCards_ <= kCardsKept + kCardsBeforeTrim) return;
  // Set before the outcome is known, so a trim that fails is tried again only after another 301
  // cards, not at each one.
  fileCards_ = kCardsKept;
  // The job gets its own copy of the path, so it uses nothing of this object while it runs on the
  // writer's thread.
  const std::filesystem::path file = file_;
  if (writer_) {
    writer_->perform(file_,
                     [file](std::string& failure) { return trimFile(file, kCardsKept, failure); });
  } else if (trimFile(file_, kCardsKept, why)) {
    platform::announceCommit();
  } else {
    platform::logWarning("cannot trim the card history " + file_.string() + " (" + why + ")");
  }
}

// Works from the file's text and not from records_, which the frame thread may be changing when
// this runs in the background.
bool CardHistory::trimFile(const std::filesystem::path& file, int cardsKept, std::string& why) {
  try {
    std::string text;
    if (platform::readWholeFile(file, text, kMostBytes) != 0) {
      why = "it cannot be read";
      return false;
    }
    const std::function<bool(const PlayRecord&)> noRules;  // read back as the game wrote them
    Reading reading(noRules);
    std::string_view rest = text;
    const auto headerEnd = rest.find('\n');
    // With no newline at all, headerEnd + 1 wraps round to 0 and this search finds nothing either;
    // the test below looks at headerEnd before either position is used.
    const auto tallyEnd = rest.find('\n', headerEnd + 1);
    std::string_view tally;
    // Only the current header will do: readText() rewrites a file of the first version before
    // anything is appended to it.
    if (headerEnd == std::string_view::npos || rest.substr(0, headerEnd) != kHeader ||
        tallyEnd == std::string_view::npos ||
        !contentOf(rest.substr(headerEnd + 1, tallyEnd - headerEnd - 1), tally) ||
        !parseTally(tally, reading.earlier)) {
      why = "it is not a card history";
      return false;
    }
    rest.remove_prefix(tallyEnd + 1);
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      reading.line(rest.substr(0, end), end != std::string_view::npos);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    HistoryTally earlier = reading.earlier;
    std::deque<PlayRecord>& records = reading.records;
    int cards = static_cast<int>(std::count_if(records.begin(), records.end(),
                                               [](const PlayRecord& r) { return r.isCard(); }));
    // Cuts in the same groups as dropOldestCard(). With 3301 cards and 3000 to keep, the oldest
    // 301 go with their bonus plays. Each record is counted before pop_front() destroys it.
    while (cards > cardsKept) {
      earlier.count(records.front());
      records.pop_front();
      while (!records.empty() && !records.front().isCard()) {
        earlier.count(records.front());
        records.pop_front();
      }
      --cards;
    }
    return platform::atomic_file::commit(file, textOf(earlier, records), why);
  } catch (const std::exception&) {
    // Caught here because on the writer's thread the catch in add() would not reach it.
    why = "out of memory";
    return false;
  }
}

// The writer is not owned, so it must outlive its use by this history.
void CardHistory::writeInBackground(platform::SaveWriter& writer) { writer_ = &writer; }

void CardHistory::writeInBackground() {
  // Made once; a second call goes on with the same writer and whatever it still has to write.
  if (!ownWriter_) ownWriter_ = std::make_unique<platform::SaveWriter>();
  writer_ = ownWriter_.get();
}

bool CardHistory::lastAttempt() {
  // Without a writer each write was tried on the spot, so the remembered result is the answer.
  if (!writer_) return !lastWriteFailed_;
  // retry() is called only when flush() reports that not everything was written.
  return writer_->flush(file_) || writer_->retry(file_);
}

}  // namespace state
