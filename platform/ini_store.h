#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The store's own file handling, shared with the other files of the save folder
// so that they get the same care.
//
// Reads the whole file into `out`; returns 0 or the errno of the failure. A
// missing file or a folder in its place is an empty document, not a failure.
int readWholeFile(const std::filesystem::path& file, std::string& out);
// Replaces `file` by `text` atomically: a temporary file beside it, flushed to
// disk, renamed over the old one, the folder flushed. False when it failed; the
// old file is then as it was.
bool commitWholeFile(const std::filesystem::path& file, std::string_view text);
// Tells the platform that a commit reached its file (a page copies the save
// folder to the browser's storage).
void announceCommit();

// An INI file of real-number values. The document is kept in memory from the
// first open on; every close that follows a write commits the whole document
// atomically (temporary file beside it, flushed to disk, renamed over the old
// one, folder flushed), so a crash at any instant leaves the old file or the new
// one, never a torn one. Lines the store does not understand (comments, unknown
// keys and sections, garbage) are kept as they are and survive every rewrite.
class IniStore {
 public:
  explicit IniStore(std::filesystem::path file);

  // Reads the file on the first open only; later opens work on the document in
  // memory (no writer ever needs to read the file back).
  void open();
  // The value of section/key, or `fallback` when the key is missing or its
  // value does not parse as a finite number.
  double read(std::string_view section, std::string_view key, double fallback) const;
  // Sets section/key in the document, adding the section and key if needed.
  void write(std::string_view section, std::string_view key, double value);
  // Commits when something was written since the last commit. Returns false
  // when the commit failed; the document stays in memory and the next close
  // tries again. One warning is logged per run of failures.
  bool close();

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
  static void replaceValue(Line& line, std::string_view number);
  void insertKey(std::string_view section, std::string raw, std::string key);
  bool commit();
  int findKey(std::string_view section, std::string_view key) const;
  int findHeader(std::string_view section) const;

  std::filesystem::path file_;
  std::vector<Line> lines_;
  bool loaded_ = false;
  bool open_ = false;
  bool dirty_ = false;
  bool warned_ = false;
};

}  // namespace platform
