#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace platform {

class SaveWriter;

// The store's own file handling, shared with the other files of the save
// folder so that they get the same care (platform::atomic_file).
//
// Reads the whole file into `out`; returns 0, or the errno that says why it
// was refused (it cannot be read, is no regular file, or is larger than
// `maxBytes`). A missing file is an empty document, not a failure.
int readWholeFile(const std::filesystem::path& file, std::string& out,
                  std::size_t maxBytes = atomic_file::kMaxBytes);
// Replaces `file` by `text` atomically; false when it failed, the old file
// then as it was.
bool commitWholeFile(const std::filesystem::path& file, std::string_view text);
// Tells the platform that a commit reached its file (a page copies the save
// folder to the browser's storage).
void announceCommit();

// An INI file of real-number values. The document is kept in memory from the
// first open on; every close that follows a write commits the whole document
// atomically (platform::atomic_file::commit), so a crash at any instant leaves
// the old file or the new one, never a torn one. Lines the store does not
// understand (comments, unknown keys and sections, garbage) are kept as they
// are and survive every rewrite.
//
// A file that exists but could not be read (refusal() says why) is never
// written over: every commit is then refused and the file stays as it was.
class IniStore {
 public:
  explicit IniStore(std::filesystem::path file);
  ~IniStore();

  // Reads the file on the first open only; later opens work on the document in
  // memory (no writer ever needs to read the file back).
  void open();
  // The value of section/key, or `fallback` when the key is missing or its
  // value does not parse as a finite number.
  double read(std::string_view section, std::string_view key, double fallback) const;
  // Sets section/key in the document, adding the section and key if needed.
  void write(std::string_view section, std::string_view key, double value);
  // A value kept as a word of letters and digits (a seed in hex), or empty
  // when the key is missing; a word of anything else is refused and not written.
  std::string readWord(std::string_view section, std::string_view key) const;
  void writeWord(std::string_view section, std::string_view key, std::string_view word);
  // Commits when something was written since the last commit. Returns false
  // when the commit failed; the document stays in memory and the next close
  // tries again. The failure is told once per kind (platform::SaveFailures).
  bool close();
  // From now on commits are written by a thread of their own (SaveWriter):
  // close hands the document over and answers true at once; a failure is
  // warned about by the writer, and the next close or finish() carries it.
  // The writer may be shared with the other files of the save folder, which
  // then reach the disk in the order they were handed over with this one's.
  void writeInBackground(SaveWriter& writer);
  // The same with a writer of the store's own.
  void writeInBackground();
  // Everything written reaches the file before this returns: what waits is
  // committed, the writer is waited for and a failed document tried once
  // more. False when something still could not be saved.
  bool finish();
  // Between these, closes commit nothing; the end of the outermost batch
  // commits what they wrote, so several writers' keys share one commit.
  void beginBatch();
  bool endBatch();
  // Removes a section with its header and keys (only sections the game owns
  // besides its saved variables go this way).
  void removeSection(std::string_view section);
  // Whether a key of the section is in the document.
  bool has(std::string_view section, std::string_view key) const;
  // Whether the key is there with a value that does not read as a finite
  // number (read() then gives its fallback, and a write replaces the value).
  bool holdsUnreadableValue(std::string_view section, std::string_view key) const;
  // Keeps the file's bytes exactly as they were read in a new file beside it
  // (platform::atomic_file::keepCopy), before any write replaces what the
  // game could not read. Returns the copy's path; when no copy could be made,
  // empty, and the file is then refused (refusal()) so that it is never
  // written over.
  std::filesystem::path keepCopyAsRead();

  // Why the file could not be read, or empty when it was read or is missing.
  const std::string& refusal() const { return refusal_; }
  // Writes that no commit has carried to the file yet.
  // Waits until everything committed so far is on disk (or has failed);
  // at once when commits are synchronous.
  void waitUntilWritten();
  bool unsaved() const;
  // Why the last commit failed, or empty.
  std::string lastFailure() const;

  const std::filesystem::path& path() const { return file_; }
  std::string text() const;  // the document as it would be written
  bool isOpen() const { return open_; }

 private:
  struct Line {
    std::string raw;      // the line as read or last written
    std::string section;  // section the line lies in
    std::string key;      // empty unless the line is key=value
    bool header = false;  // a [section] line
  };
  void load();
  void parse(std::string_view content);
  static Line parseLine(std::string_view raw, const std::string& section);
  static std::string_view valueOf(const Line& line);
  static void replaceValue(Line& line, std::string_view number);
  void insertKey(std::string_view section, std::string raw, std::string key);
  bool commit();
  int findKey(std::string_view section, std::string_view key) const;
  int findHeader(std::string_view section) const;

  std::filesystem::path file_;
  std::vector<Line> lines_;
  std::string asRead_;  // the file's bytes as the first open read them
  std::string refusal_;
  std::string lastFailure_;
  bool loaded_ = false;
  bool open_ = false;
  int batches_ = 0;  // batches begun and not yet ended
  bool dirty_ = false;
  std::unique_ptr<SaveWriter> ownWriter_;
  SaveWriter* writer_ = nullptr;
};

}  // namespace platform
