#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Writes the files of the save folder on a thread of its own, so that a frame
// never waits for the disk: whole documents (platform::atomic_file::commit),
// appends to a log (atomic_file::append) and tasks of a file's own (a log
// rewritten shorter).
//
// Everything handed over reaches the disk in the order it was handed over,
// whichever file it is for: one queue, one thread. That is what lets one file
// run ahead of another (an append queued before a save's commit is on disk
// before it). Two things shorten the queue without changing that order:
//  - a document handed over while the last thing queued is a document of the
//    same file replaces it (every document holds all of its file, so the newer
//    carries the older one's changes);
//  - an append handed over while the last thing queued is an append to the
//    same file joins it, and both go in one write.
// A document never moves ahead of anything queued before it. So a kill loses
// only the newest of what was handed over, never an older part, and at any
// instant the files on disk are what the game had handed over up to some
// point.
//
// A write that fails is kept: a failed document until a newer one of its file
// comes (the newer holds everything it did), a failed append at the head of
// that file's next append, or until a document of that file replaces it. A failure delays only its
// own file; the others go on, so a folder that refuses one file does not stop the other.
class SaveWriter {
 public:
  // Far more than paced play ever queues (a card queues two or three): only
  // unpaced headless play, which outruns any disk, waits here, so that it
  // cannot queue without bound.
  static constexpr std::size_t kMostWaiting = 20000;

  SaveWriter();
  // Writes what still waits, then ends the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void commit(const std::filesystem::path& file, std::string document);
  void append(const std::filesystem::path& file, std::string text);
  // `task` runs on the writer thread in its place in the order; it returns
  // false with `why` set when it failed (it is not tried again).
  using Task = std::function<bool(std::string& why)>;
  void perform(const std::filesystem::path& file, Task task);

  // Waits until the thread has nothing left to write; false when something of
  // `file` failed and is still unwritten.
  bool flush(const std::filesystem::path& file);
  // Writes what failed for `file` once more, on the calling thread's behalf;
  // true when nothing of it is left unwritten.
  bool retry(const std::filesystem::path& file);
  // Something of `file` handed over, or failed, and not yet on disk.
  bool unsaved(const std::filesystem::path& file);
  std::string lastFailure(const std::filesystem::path& file);
  // Writes done so far, of every file (for tests and figures).
  long long written();

 private:
  struct Job {
    enum class Kind { Commit, Append, Task };
    Kind kind = Kind::Commit;
    std::filesystem::path file;
    std::string text;
    Task task;
  };
  // What a file's failures left for a later write.
  struct FileState {
    std::optional<std::string> failedDocument;
    std::string failedAppend;
    std::string lastFailure;
  };

  void enqueue(Job job, std::unique_lock<std::mutex>& lock);
  void run();
  bool perform(Job& job, std::string& why);
  void settle(Job& job, bool ok, const std::string& why);
  bool queuedFor(const std::filesystem::path& file) const;
  bool writeFailed(const std::filesystem::path& file, FileState& state, std::string& why);
  bool idle() const { return queue_.empty() && !writing_; }

  std::mutex mutex_;
  std::condition_variable wake_;  // something waits, or the writer must stop
  std::condition_variable done_;  // the writer went idle, or made room
  std::deque<Job> queue_;
  std::map<std::filesystem::path, FileState> files_;
  std::optional<std::filesystem::path> writingFile_;
  bool writing_ = false;
  bool stopping_ = false;
  long long written_ = 0;
  std::thread thread_;
};

}  // namespace platform
