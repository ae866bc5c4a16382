#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Commits whole documents of one file on a thread of its own, so that a frame
// never waits for the disk. Each commit is platform::atomic_file::commit.
//
// Documents are written in the order they are handed over. One handed over
// while an earlier one still waits replaces it: every document holds all the
// file's values, so the newer one carries the older one's changes too. What a
// kill can lose is therefore the newest document (and any it replaced), never
// an older one: the file always holds a document the game made, at most one
// newer document behind the game.
class SaveWriter {
 public:
  explicit SaveWriter(std::filesystem::path file);
  // Writes what still waits, then ends the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void submit(std::string document);
  // Waits until the thread has nothing left to write; false when the last
  // document failed (it is kept, and the next submit or retry carries it).
  bool flush();
  // Writes a document that failed once more, on the calling thread's behalf;
  // true when nothing is left unwritten.
  bool retry();
  // A document handed over, or failed, and not yet on disk.
  bool unsaved();
  std::string lastFailure();
  // Documents written so far (for tests and figures).
  long long written();

 private:
  void run();
  bool idle() const { return !pending_ && !writing_; }

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a document waits, or the writer must stop
  std::condition_variable done_;  // the writer went idle
  std::optional<std::string> pending_;
  std::optional<std::string> failed_;  // the newest document, when its write failed
  std::string lastFailure_;
  bool writing_ = false;
  bool stopping_ = false;
  long long written_ = 0;
  std::thread thread_;
};

}  // namespace platform
