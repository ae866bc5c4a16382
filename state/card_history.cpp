#include "state/card_history.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/ini_store.h"
#include "platform/save_writer.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "state/card_seeds.h"

namespace state {

namespace {

constexpr std::string_view kHeader = "keno card history 1";
constexpr std::string_view kSetAsideSuffix = ".damaged";
constexpr int kNumbers = 80;
constexpr int kMinMarks = 3;
constexpr int kMaxBet = 10;
constexpr int kMaxDenom = 10000;
// Twice the top pay of the table at the largest bet: nothing pays more.
constexpr long long kMostCoins = 2LL * 2000 * kMaxBet;

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const auto end = line.find(' ');
    out.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  return out;
}

template <class T>
bool wholeIn(std::string_view word, T low, T high, T& out) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, out);
  return error == std::errc{} && at == end && out >= low && out <= high;
}

// Numbers as a run of two-digit pairs ("031780"): distinct, 1 to 80.
template <std::size_t N>
bool numbersIn(std::string_view word, int count, std::array<std::uint8_t, N>& out) {
  if (word.size() != static_cast<std::size_t>(2 * count) || count > static_cast<int>(N))
    return false;
  std::array<bool, kNumbers + 1> seen{};
  for (int i = 0; i < count; ++i) {
    int number = 0;
    if (!wholeIn(word.substr(static_cast<std::size_t>(2 * i), 2), 1, kNumbers, number) ||
        seen[static_cast<std::size_t>(number)])
      return false;
    seen[static_cast<std::size_t>(number)] = true;
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(number);
  }
  return true;
}

template <std::size_t N>
void appendNumbers(std::string& out, const std::array<std::uint8_t, N>& numbers, int count) {
  for (int i = 0; i < count; ++i) {
    const int number = numbers[static_cast<std::size_t>(i)];
    out += static_cast<char>('0' + number / 10);
    out += static_cast<char>('0' + number % 10);
  }
}

bool isHex64(std::string_view word) {
  return word.size() == 64 && std::all_of(word.begin(), word.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A card of this version ends with its number, its seed ("-" for none), the
// seed's commitment and the player's word ("-" for none); cards of earlier
// versions end before the commitment, or before the number.
bool parseCardNumber(const std::vector<std::string_view>& w, PlayRecord& r) {
  if (w.size() == 8) return true;
  if ((w.size() != 10 && w.size() != 12) ||
      !wholeIn(w[8], std::uint64_t{1}, ~std::uint64_t{0}, r.card))
    return false;
  if (w[9] == "-") return w.size() == 10;
  r.seed = std::string(w[9]);
  if (!isHex64(r.seed)) return false;
  if (w.size() == 10) return true;
  r.commitment = std::string(w[10]);
  if (w[11] != "-") r.word = std::string(w[11]);
  return isHex64(r.commitment) && !r.word.empty() == (w[11] != "-") && isDrawWord(r.word);
}

bool parseCard(const std::vector<std::string_view>& w, PlayRecord& r) {
  int topUp = 0;
  if (!parseCardNumber(w, r) || !wholeIn(w[1], 1, kMaxBet, r.bet) || !wholeIn(w[2], 1, kMaxDenom, r.denom) ||
      !wholeIn(w[3], 0LL, kMostCoins, r.paid) || !platform::parseNumber(w[4], r.credit) ||
      !wholeIn(w[5], 0, 1, topUp))
    return false;
  r.kind = PlayRecord::Kind::Card;
  r.toppedUp = topUp == 1;
  r.markCount = static_cast<int>(w[6].size() / 2);
  return r.markCount >= kMinMarks && numbersIn(w[6], r.markCount, r.marks) &&
         numbersIn(w[7], 20, r.drawn);
}

// A bonus play keeps only what differs from its card.
bool parseBonusPlay(const std::vector<std::string_view>& w, const PlayRecord& card, PlayRecord& r) {
  r = card;
  r.kind = PlayRecord::Kind::BonusPlay;
  r.credit = 0;
  r.toppedUp = false;
  return w.size() == 3 && wholeIn(w[1], 0LL, kMostCoins, r.paid) && numbersIn(w[2], 20, r.drawn);
}

}  // namespace

int PlayRecord::hits() const {
  int count = 0;
  for (int m = 0; m < markCount; ++m)
    count += static_cast<int>(
        std::count(drawn.begin(), drawn.end(), marks[static_cast<std::size_t>(m)]));
  return count;
}

CardHistory::CardHistory(const std::filesystem::path& folder) : file_(folder / kHistoryFileName) {}

std::string CardHistory::textOf(const std::deque<PlayRecord>& records) {
  std::string out(kHeader);
  out += '\n';
  out.reserve(records.size() * 96);
  for (const PlayRecord& r : records) {
    if (r.isCard()) {
      out += "c " + std::to_string(r.bet) + ' ' + std::to_string(r.denom) + ' ' +
             std::to_string(r.paid) + ' ';
      out += platform::exactNumber(r.credit).view();
      out += r.toppedUp ? " 1 " : " 0 ";
      appendNumbers(out, r.marks, r.markCount);
    } else {
      out += "b " + std::to_string(r.paid);
    }
    out += ' ';
    appendNumbers(out, r.drawn, 20);
    if (r.isCard() && r.card != 0) {
      out += ' ' + std::to_string(r.card) + ' ' + (r.seed.empty() ? "-" : r.seed);
      if (!r.commitment.empty()) out += ' ' + r.commitment + ' ' + (r.word.empty() ? "-" : r.word);
    }
    out += '\n';
  }
  return out;
}

bool CardHistory::parse(std::string_view text, std::deque<PlayRecord>& out) {
  out.clear();
  if (text.empty()) return true;
  if (text.back() != '\n') return false;  // a torn last line
  bool first = true;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      first = false;
      if (line != kHeader) return false;
      continue;
    }
    const std::vector<std::string_view> w = words(line);
    PlayRecord r;
    if (w.empty()) return false;
    if (w[0] == "c") {
      if (!parseCard(w, r)) return false;
    } else if (w[0] == "b") {
      if (out.empty() || !parseBonusPlay(w, out.back(), r)) return false;
    } else {
      return false;
    }
    out.push_back(r);
  }
  return true;
}

void CardHistory::load() {
  // A commit killed half-way leaves its temporary file; nothing else does.
  platform::atomic_file::removeLeftovers(file_);
  records_.clear();
  cards_ = 0;
  keeping_ = true;
  std::error_code error;
  if (const auto size = std::filesystem::file_size(file_, error); !error && size > kMostBytes) {
    setAsideDamaged();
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
  if (!parse(text, records_)) {
    records_.clear();
    setAsideDamaged();
    return;
  }
  for (const PlayRecord& r : records_) cards_ += r.isCard() ? 1 : 0;
  while (cards_ > kCardsKept) dropOldestCard();
}

void CardHistory::setAsideDamaged() {
  std::filesystem::path aside = file_;
  aside += kSetAsideSuffix;
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  setAside_ = aside;
  platform::logWarning("the card history " + file_.string() + " was damaged; it was set aside as " +
                       aside.string() + " and a new history begins");
}

void CardHistory::add(const PlayRecord& record) {
  if (!record.isCard() && records_.empty()) return;
  try {
    records_.push_back(record);
    if (record.isCard() && ++cards_ > kCardsKept) dropOldestCard();
    commit();
  } catch (const std::exception&) {
    platform::logWarning("the card history could not keep a card");  // out of memory
  }
}

void CardHistory::add(std::span<const PlayRecord> records) {
  try {
    for (const PlayRecord& record : records) {
      if (!record.isCard() && records_.empty()) continue;
      records_.push_back(record);
      if (record.isCard() && ++cards_ > kCardsKept) dropOldestCard();
    }
    commit();
  } catch (const std::exception&) {
    platform::logWarning("the card history could not keep a card");  // out of memory
  }
}

bool CardHistory::holds(std::uint64_t card, PlayRecord::Kind kind) const {
  for (auto r = records_.rbegin(); r != records_.rend(); ++r) {
    if (r->card == card && r->kind == kind) return true;
    if (r->card != 0 && r->card < card) return false;  // numbers only grow
  }
  return false;
}

void CardHistory::dropOldestCard() {
  records_.pop_front();
  while (!records_.empty() && !records_.front().isCard()) records_.pop_front();
  --cards_;
}

CardHistory::~CardHistory() = default;

void CardHistory::writeInBackground() {
  if (!writer_) writer_ = std::make_unique<platform::SaveWriter>(file_);
}

bool CardHistory::lastAttempt() {
  if (!writer_) return !warned_;
  return writer_->flush() || writer_->retry();
}

// A failed commit keeps the records; the next one carries them all.
void CardHistory::commit() {
  if (!keeping_) return;
  if (writer_) {
    // The writer warns of its own failures and retries with the next document.
    writer_->submit(textOf(records_));
    ++commits_;
    return;
  }
  if (platform::commitWholeFile(file_, textOf(records_))) {
    ++commits_;
    warned_ = false;
    platform::announceCommit();
    return;
  }
  if (!warned_) platform::logWarning("cannot save the card history to " + file_.string());
  warned_ = true;
}

}  // namespace state
