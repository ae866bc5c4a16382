/*
 * Moves disk writes off the caller's thread through one bounded queue. Callers add jobs under the
 * mutex; run() takes them from the front, writes with the mutex released, then takes it again to
 * record the result in the file's FileState. Failed text kept there is picked up by that file's
 * next append or by retry(). wake_ rouses the writer, while done_ rouses callers waiting for room
 * or for idleness.
 */
#include "platform/save_writer.h"

#include <utility>

#include "platform/atomic_file.h"

namespace platform {

// thread_ is declared last, so the mutex, conditions and queue that run() uses are built before it
// starts.
SaveWriter::SaveWriter() : thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the writer cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::commit(const std::filesystem::path& file, std::string document) {
  std::unique_lock lock(mutex_);
  // The new document holds everything a failed one, or a failed append, did.
  files_[file].failedDocument.reset();
  files_[file].failedAppend.clear();
  // Only the back may be replaced. With a commit of A and then an append to B queued, a new commit
  // of A goes behind B's append, not into the older slot.
  if (!queue_.empty() && queue_.back().kind == Job::Kind::Commit && queue_.back().file == file) {
    queue_.back().text = std::move(document);
    return;
  }
  enqueue(Job{Job::Kind::Commit, file, std::move(document), {}}, lock);
}

void SaveWriter::append(const std::filesystem::path& file, std::string text) {
  std::unique_lock lock(mutex_);
  if (!queue_.empty() && queue_.back().kind == Job::Kind::Append && queue_.back().file == file) {
    // No wake-up is needed: the job joined is still queued, and its own enqueue notifies the
    // writer.
    queue_.back().text += text;
    return;
  }
  enqueue(Job{Job::Kind::Append, file, std::move(text), {}}, lock);
}

void SaveWriter::perform(const std::filesystem::path& file, Task task) {
  std::unique_lock lock(mutex_);
  enqueue(Job{Job::Kind::Task, file, {}, std::move(task)}, lock);
}

void SaveWriter::enqueue(Job job, std::unique_lock<std::mutex>& lock) {
  // Waiting releases the mutex, without which the writer could never make room.
  done_.wait(lock, [this] { return queue_.size() < kMostWaiting; });
  queue_.push_back(std::move(job));
  lock.unlock();
  wake_.notify_one();
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (queue_.empty()) return;  // stopping with nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // The job has left the queue but is not on disk yet; this flag keeps idle() false meanwhile.
    writing_ = true;
    writingFile_ = job.file;
    // The reference outlives the unlock below because map nodes do not move and nothing erases
    // from files_.
    FileState& state = files_[job.file];
    // What failed before goes first, so that the log keeps its order.
    std::optional<std::string> failedDocument;
    if (job.kind == Job::Kind::Append) {
      // Failed text "a" and new text "b" go out as one write, "ab".
      job.text = std::exchange(state.failedAppend, {}) + job.text;
      failedDocument = std::exchange(state.failedDocument, std::nullopt);
    }
    lock.unlock();
    // Waiters on done_ want different things, so waking just one might pick a flush() that must
    // sleep on.
    done_.notify_all();  // room in the queue
    std::string why;
    bool ok = true;
    // If the older document fails again, the append is not tried, since its text belongs after
    // that document.
    if (failedDocument && !atomic_file::commit(job.file, *failedDocument, why)) {
      ok = false;
    } else {
      failedDocument.reset();
      ok = perform(job, why);
    }
    lock.lock();
    writing_ = false;
    writingFile_.reset();
    if (failedDocument) state.failedDocument = std::move(failedDocument);
    settle(job, ok, why);
    if (idle()) done_.notify_all();
  }
}

bool SaveWriter::perform(Job& job, std::string& why) {
  switch (job.kind) {
    case Job::Kind::Commit:
      return atomic_file::commit(job.file, job.text, why);
    case Job::Kind::Append:
      return atomic_file::append(job.file, job.text, why);
    case Job::Kind::Task:
      return job.task(why);
  }
  return false;
}

void SaveWriter::settle(Job& job, bool ok, const std::string& why) {
  FileState& state = files_[job.file];
  if (ok) {
    ++written_;
    state.lastFailure.clear();
    return;
  }
  state.lastFailure = why;
  // A newer document already queued holds all of this one, so the older text is dropped.
  if (job.kind == Job::Kind::Commit && !queuedFor(job.file))
    state.failedDocument = std::move(job.text);
  if (job.kind == Job::Kind::Append) state.failedAppend = std::move(job.text);
  // The write told the failure itself (platform::SaveFailures), once per kind.
}

bool SaveWriter::queuedFor(const std::filesystem::path& file) const {
  for (const Job& job : queue_)
    if (job.kind == Job::Kind::Commit && job.file == file) return true;
  return false;
}

bool SaveWriter::flush(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  // Waits for the jobs of every file, not just this one.
  done_.wait(lock, [this] { return idle(); });
  const FileState& state = files_[file];
  // A failed task leaves only its message in lastFailure, so it does not count here.
  return !state.failedDocument && state.failedAppend.empty();
}

bool SaveWriter::retry(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return idle(); });
  FileState& state = files_[file];
  std::string why;
  // The mutex stays held during these writes, so the writer cannot start a job meanwhile, and
  // other callers wait too.
  if (!writeFailed(file, state, why)) {
    state.lastFailure = why;
    return false;
  }
  state.lastFailure.clear();
  return true;
}

// A failed document first: the appends that failed after it follow it.
bool SaveWriter::writeFailed(const std::filesystem::path& file, FileState& state,
                             std::string& why) {
  if (state.failedDocument) {
    if (!atomic_file::commit(file, *state.failedDocument, why)) return false;
    // Cleared before the append is tried, so if that fails, the next retry writes the append
    // alone.
    state.failedDocument.reset();
    ++written_;
  }
  if (!state.failedAppend.empty()) {
    if (!atomic_file::append(file, state.failedAppend, why)) return false;
    state.failedAppend.clear();
    ++written_;
  }
  return true;
}

bool SaveWriter::unsaved(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  // An empty writingFile_ equals no path, so this holds only for the job now being written, which
  // the queue no longer shows.
  if (writingFile_ == file) return true;
  for (const Job& job : queue_)
    if (job.file == file) return true;
  const FileState& state = files_[file];
  return state.failedDocument.has_value() || !state.failedAppend.empty();
}

std::string SaveWriter::lastFailure(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  return files_[file].lastFailure;
}

long long SaveWriter::written() {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace platform
