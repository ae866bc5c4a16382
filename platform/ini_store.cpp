/*
 * Keeps an INI document as a list of raw lines, each tagged with its section and key, so that
 * edits touch single lines and the rest is written back as read. Loading fills the list once;
 * writes change it and set dirty_; close turns it back into text and either commits it directly or
 * hands it to a background writer. A non-empty refusal_ blocks every commit, and an open batch
 * postpones it. The helpers at the top give other files the same reading and committing.
 */
#include "platform/ini_store.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/save_failures.h"
#include "platform/save_writer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser's files live in memory: the page copies what a commit wrote to the
// browser's own storage (web/keno-pre.js), so a reload finds it.
EM_JS(void, keno_save_committed, (), {
  if (Module.kenoSaveCommitted) Module.kenoSaveCommitted();
});
#endif

namespace platform {

// Nothing to do natively, where the commit itself made the file durable.
void announceCommit() {
#ifdef __EMSCRIPTEN__
  keno_save_committed();
#endif
}

int readWholeFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes) {
  atomic_file::ReadResult read = atomic_file::read(file, maxBytes);
  out = std::move(read.text);
  // Only a refusal yields an error number; any other outcome returns 0 with whatever text was
  // read.
  return read.outcome == atomic_file::ReadResult::Outcome::Refused ? read.error : 0;
}

bool commitWholeFile(const std::filesystem::path& file, std::string_view text) {
  std::string why;
  // The reason for a failure is dropped here; callers learn only that it failed.
  return atomic_file::commit(file, text, why);
}

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  // For " a b" and a tab, first is 1 and last is 3, so three characters remain: "a b". Inner
  // blanks stay.
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool isBlank(std::string_view text) { return trim(text).empty(); }

bool isComment(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

bool isHeader(std::string_view trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// A name that would split the line or be trimmed away on the next load cannot
// be written: it would not read back, and could corrupt the lines around it.
bool writableSection(std::string_view section) {
  return section.find_first_of("\r\n") == std::string_view::npos && trim(section) == section;
}

bool writableKey(std::string_view key) {
  // An equals sign would end the key early on the next load, and a leading ';' or '#' would turn
  // the line into a comment.
  return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos && trim(key) == key &&
         !isComment(key);
}

}  // namespace

IniStore::IniStore(std::filesystem::path file) : file_(std::move(file)) {}

void IniStore::open() {
  if (!loaded_) load();
  open_ = true;
}

void IniStore::load() {
  // Set before reading, so a refused file is not read again by later opens; refusal_ keeps the
  // reason.
  loaded_ = true;
  lines_.clear();
  atomic_file::ReadResult file = atomic_file::read(file_);
  if (file.outcome == atomic_file::ReadResult::Outcome::Refused) {
    refusal_ = std::move(file.why);
    return;
  }
  try {
    parse(file.text);
    // Moved only after parsing, which works on views into this text; the lines hold their own
    // copies by now.
    asRead_ = std::move(file.text);
  } catch (const std::exception&) {
    // A half-parsed document must not be committed over the full file, so it is emptied and the
    // file refused.
    lines_.clear();
    refusal_ = "there is not enough memory to read it";
  }
}

void IniStore::parse(std::string_view content) {
  // A rewrite drops every mark and ends every line with a bare LF, so reading
  // takes LF, CRLF and a lone CR (as old Mac editors write) as one line end
  // each: a file must mean the same before and after.
  while (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    content.remove_prefix(kByteOrderMark.size());
  }
  std::string section;
  while (!content.empty()) {
    const auto end = content.find_first_of("\r\n");
    const std::string_view raw = content.substr(0, end);
    std::size_t next = end == std::string_view::npos ? content.size() : end + 1;
    // With "a", CR, LF, "b", end is 1 and next becomes 2, then 3, so the pair counts as one line
    // end and no empty line appears between.
    if (end != std::string_view::npos && content[end] == '\r' && next < content.size() &&
        content[next] == '\n')
      ++next;
    content.remove_prefix(next);
    lines_.push_back(parseLine(raw, section));
    // A header line carries its own section name, which passes on to the lines after it; other
    // lines hand on the name they were given.
    section = lines_.back().section;
  }
}

IniStore::Line IniStore::parseLine(std::string_view raw, const std::string& section) {
  Line line{std::string(raw), section, {}, false};
  const std::string_view trimmed = trim(raw);
  if (isHeader(trimmed)) {
    // "[ a ]" names section "a": the brackets go first, then the blanks inside them.
    line.section = std::string(trim(trimmed.substr(1, trimmed.size() - 2)));
    line.header = true;
  } else if (!isComment(trimmed)) {
    const auto equals = raw.find('=');
    // A line such as "=5" gets an empty key, so it is kept as text but never found by findKey.
    if (equals != std::string_view::npos) line.key = std::string(trim(raw.substr(0, equals)));
  }
  return line;
}

// The first match wins when a key is repeated, for reads and writes alike. The index holds only
// until lines are inserted or removed.
int IniStore::findKey(std::string_view section, std::string_view key) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (!line.key.empty() && line.key == key && line.section == section) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string_view IniStore::valueOf(const Line& line) {
  // Needs a line with a key, since only then is an equals sign certain to be in raw.
  return std::string_view(line.raw).substr(line.raw.find('=') + 1);
}

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
  const int index = findKey(section, key);
  if (index < 0) return fallback;
  double value = 0;
  return parseNumber(valueOf(lines_[static_cast<std::size_t>(index)]), value) ? value : fallback;
}

bool IniStore::holdsUnreadableValue(std::string_view section, std::string_view key) const {
  const int index = findKey(section, key);
  double value = 0;
  return index >= 0 && !parseNumber(valueOf(lines_[static_cast<std::size_t>(index)]), value);
}

std::filesystem::path IniStore::keepCopyAsRead() {
  if (!loaded_) load();
  std::string why;
  std::filesystem::path copy = atomic_file::keepCopy(file_, asRead_, why);
  if (copy.empty()) {
    // From here on close bypasses the background writer and commit refuses, so the unreadable
    // values stay in the file.
    refusal_ = "it holds values that cannot be read, and no copy of it could be kept: " + why;
    return copy;
  }
  announceCommit();
  return copy;
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
  if (!writableSection(section) || !writableKey(key)) {
    logWarning("not saving a key with a name that cannot be stored: " + std::string(key));
    return;
  }
  // A write before the first open must not replace the file with a document
  // that lacks everything already saved.
  if (!loaded_) load();
  // NaN and infinity come back from exactNumber as "0", so the stored value can be read again.
  const NumberText number = exactNumber(value);
  const int index = findKey(section, key);
  if (index >= 0) {
    replaceValue(lines_[static_cast<std::size_t>(index)], number);
  } else {
    insertKey(section, std::string(key) + "=" + std::string(number.view()), std::string(key));
  }
  dirty_ = true;
}

std::string IniStore::readWord(std::string_view section, std::string_view key) const {
  const int index = findKey(section, key);
  if (index < 0) return {};
  const std::string& raw = lines_[static_cast<std::size_t>(index)].raw;
  return std::string(trim(std::string_view(raw).substr(raw.find('=') + 1)));
}

void IniStore::writeWord(std::string_view section, std::string_view key, std::string_view word) {
  // An empty word passes this test and is stored as "key="; readWord then gives the same answer as
  // for a missing key, and has() tells them apart.
  const bool plain = std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (!plain || !writableSection(section) || !writableKey(key)) {
    logWarning("not saving a value that cannot be stored: " + std::string(key));
    return;
  }
  if (!loaded_) load();
  const int index = findKey(section, key);
  if (index >= 0) {
    replaceValue(lines_[static_cast<std::size_t>(index)], word);
  } else {
    insertKey(section, std::string(key) + "=" + std::string(word), std::string(key));
  }
  dirty_ = true;
}

// Keeps the line's own form up to the value ("credit=", "credit = ").
void IniStore::replaceValue(Line& line, std::string_view number) {
  const auto equals = line.raw.find('=');
  // In "credit = 5" the equals sign is at 7 and the value at 9, so "credit = " stays and
  // everything after it is replaced, including trailing text. With no value yet, the new one goes
  // at the line's end.
  auto valueStart = line.raw.find_first_not_of(kBlanks, equals + 1);
  if (valueStart == std::string::npos) valueStart = line.raw.size();
  line.raw.resize(valueStart);
  line.raw.append(number);
}

void IniStore::insertKey(std::string_view section, std::string raw, std::string key) {
  Line line{std::move(raw), std::string(section), std::move(key), false};
  std::size_t begin = 0;  // keys before any header form the unnamed section
  if (!section.empty()) {
    const int header = findHeader(section);
    // An unknown section is added at the end of the document, its header first, so the new key
    // falls under it on the next load.
    if (header < 0) {
      std::string heading(1, '[');  // built by parts: g++ 12 misreads "[" + s + "]"
      heading.append(section).push_back(']');
      lines_.push_back(Line{std::move(heading), std::string(section), {}, true});
      lines_.push_back(std::move(line));
      return;
    }
    begin = static_cast<std::size_t>(header) + 1;
  }
  // The key goes after the section's last non-blank line. With "[a]", "x=1", an empty line and
  // "[b]", end runs to 3 and steps back to 2, which leaves the empty line between the sections.
  std::size_t end = begin;
  while (end < lines_.size() && !lines_[end].header) ++end;
  while (end > begin && isBlank(lines_[end - 1].raw)) --end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(line));
}

int IniStore::findHeader(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].header && lines_[i].section == section) return static_cast<int>(i);
  }
  return -1;
}

std::string IniStore::text() const {
  std::size_t size = 0;
  // The extra one is the line feed added after each line.
  for (const Line& line : lines_) size += line.raw.size() + 1;
  std::string out;
  out.reserve(size);
  for (const Line& line : lines_) {
    out += line.raw;
    out += '\n';
  }
  return out;
}

void IniStore::beginBatch() { ++batches_; }

bool IniStore::endBatch() {
  // With two batches open, the first end lowers the count to 1 and close returns true without
  // committing; the second reaches 0 and commits.
  if (batches_ > 0) --batches_;
  return close();
}

// Defined here because the header only declares SaveWriter, and the owning pointer needs the full
// type to delete it. Changes not yet closed are not committed here.
IniStore::~IniStore() = default;

// Only the address is kept, so the writer must outlive the store's use of it.
void IniStore::writeInBackground(SaveWriter& writer) { writer_ = &writer; }

void IniStore::writeInBackground() {
  if (!ownWriter_) ownWriter_ = std::make_unique<SaveWriter>();
  writer_ = ownWriter_.get();
}

bool IniStore::finish() {
  if (dirty_) {
    open();
    close();
  }
  if (!writer_) return !dirty_;
  // The retry runs only when the flush reports failure.
  return writer_->flush(file_) || writer_->retry(file_);
}

void IniStore::waitUntilWritten() {
  if (writer_) writer_->flush(file_);
}

bool IniStore::unsaved() const { return dirty_ || (writer_ && writer_->unsaved(file_)); }

std::string IniStore::lastFailure() const {
  // The store's own failure comes first, because a refused file is reported here even when a
  // writer is set.
  if (writer_ && lastFailure_.empty()) return writer_->lastFailure(file_);
  return lastFailure_;
}

bool IniStore::close() {
  open_ = false;
  // Returning true during a batch means postponed, not saved; dirty_ stays set for the closing
  // endBatch.
  if (batches_ > 0 || !dirty_) return true;
  if (writer_ && refusal_.empty()) {
    writer_->commit(file_, text());
    // The writer now has its own copy of the text to answer for, so unsaved() asks it as well as
    // dirty_.
    dirty_ = false;
    return true;
  }
  bool committed = false;
  // Building the text can run out of memory; dirty_ then stays set and the next close tries again.
  try {
    committed = commit();
  } catch (const std::exception&) {
    lastFailure_ = "out of memory";
    SaveFailures::shared().failed(file_, SaveFailure::FileBlocked, lastFailure_);
  }
  if (committed) {
    dirty_ = false;
    lastFailure_.clear();
    announceCommit();
    return true;
  }
  return false;
}

bool IniStore::commit() {
  if (!refusal_.empty()) {
    lastFailure_ = "the file there could not be read, so it is not replaced: " + refusal_;
    SaveFailures::shared().failed(file_, SaveFailure::FileBlocked, lastFailure_);
    return false;
  }
  return atomic_file::commit(file_, text(), lastFailure_);
}

void IniStore::removeSection(std::string_view section) {
  if (!loaded_) load();
  const auto before = lines_.size();
  // Header lines carry their section's name too, so header, keys and comments go together, also
  // where the section appears more than once.
  std::erase_if(lines_, [&](const Line& line) { return line.section == section; });
  // Removing a section that is not there causes no commit.
  if (lines_.size() != before) dirty_ = true;
}

bool IniStore::has(std::string_view section, std::string_view key) const {
  return findKey(section, key) >= 0;
}

}  // namespace platform
