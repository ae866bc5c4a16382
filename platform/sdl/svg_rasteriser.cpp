#include "platform/sdl/svg_rasteriser.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_thread.h>

#include <utility>

namespace platform {

SvgRasteriser::SvgRasteriser(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

SvgRasteriser::~SvgRasteriser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// SDL_image's SVG loader keeps no state between calls, and SDL makes surfaces
// and sets its error message safely from any thread.
SdlPtr<SDL_Surface> SvgRasteriser::rasterise(const Job& job) {
  if (!job.svg) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(job.svg->data(), static_cast<int>(job.svg->size()));
  SdlPtr<SDL_Surface> picture(IMG_LoadSizedSVG_RW(source, job.width, job.height));
  SDL_RWclose(source);
  return picture;
}

void SvgRasteriser::start(std::vector<Job> jobs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    slots_.clear();
    slots_.reserve(jobs.size());
    for (const Job& job : jobs) slots_.push_back(Slot{job, State::Queued, nullptr});
    firstQueued_ = 0;
    finished_ = 0;
  }
  changed_.notify_all();
}

void SvgRasteriser::add(const Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_.push_back(Slot{job, State::Queued, nullptr});
  }
  changed_.notify_all();
}

bool SvgRasteriser::takeUnlessBusy(std::size_t job, SdlPtr<SDL_Surface>& picture) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (job < slots_.size() && slots_[job].state == State::Running) return false;
  }
  picture = take(job);
  return true;
}

bool SvgRasteriser::claimQueued(std::size_t& job) {
  while (firstQueued_ < slots_.size() && slots_[firstQueued_].state != State::Queued) {
    ++firstQueued_;
  }
  if (firstQueued_ == slots_.size()) return false;
  job = firstQueued_++;
  slots_[job].state = State::Running;
  return true;
}

void SvgRasteriser::work() {
  // SDL keeps a thread's error text in storage of that thread, which it frees
  // only for threads of its own: this one frees it as it ends.
  struct ThreadStorage {
    ~ThreadStorage() { SDL_TLSCleanup(); }
  } storage;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    std::size_t job = 0;
    changed_.wait(lock, [&] { return stopping_ || claimQueued(job); });
    if (stopping_) return;
    const Job work = slots_[job].job;
    const std::uint64_t generation = generation_;
    lock.unlock();
    SdlPtr<SDL_Surface> picture = rasterise(work);
    lock.lock();
    if (generation != generation_) continue;  // started afresh meanwhile: not wanted
    slots_[job].picture = std::move(picture);
    slots_[job].state = State::Finished;
    ++finished_;
    changed_.notify_all();
  }
}

SdlPtr<SDL_Surface> SvgRasteriser::take(std::size_t job) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (job >= slots_.size()) return nullptr;
  Slot& slot = slots_[job];
  if (slot.state == State::Queued) {
    slot.state = State::Taken;  // nobody else will start it now
    const Job work = slot.job;
    lock.unlock();
    return rasterise(work);
  }
  // Only start() replaces the slots, and it runs on this thread, not meanwhile.
  changed_.wait(lock, [&] { return slot.state != State::Running; });
  if (slot.state != State::Finished) return nullptr;
  slot.state = State::Taken;
  --finished_;
  return std::move(slot.picture);
}

bool SvgRasteriser::takeFinished(std::size_t& job, SdlPtr<SDL_Surface>& picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (finished_ == 0) return false;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].state != State::Finished) continue;
    slots_[i].state = State::Taken;
    --finished_;
    job = i;
    picture = std::move(slots_[i].picture);
    return true;
  }
  return false;
}

}  // namespace platform
