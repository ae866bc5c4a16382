#include "platform/save_writer.h"

#include <utility>

#include "platform/atomic_file.h"

namespace platform {

SaveWriter::SaveWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::submit(std::string document) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(document);
    failed_.reset();  // the new document holds everything the failed one did
  }
  wake_.notify_one();
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    std::string document = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string why;
    const bool ok = atomic_file::commit(file_, document, why);
    lock.lock();
    writing_ = false;
    if (ok) {
      ++written_;
      lastFailure_.clear();
    } else {
      // The commit told the failure (platform::SaveFailures) itself.
      lastFailure_ = why;
      if (!pending_) failed_ = std::move(document);
    }
    if (idle()) done_.notify_all();
  }
}

bool SaveWriter::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return idle(); });
  return !failed_;
}

bool SaveWriter::retry() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return idle(); });
  if (!failed_) return true;
  std::string why;
  if (!atomic_file::commit(file_, *failed_, why)) {
    lastFailure_ = why;
    return false;
  }
  failed_.reset();
  ++written_;
  lastFailure_.clear();
  return true;
}

bool SaveWriter::unsaved() {
  std::lock_guard lock(mutex_);
  return !idle() || failed_.has_value();
}

std::string SaveWriter::lastFailure() {
  std::lock_guard lock(mutex_);
  return lastFailure_;
}

long long SaveWriter::written() {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace platform
