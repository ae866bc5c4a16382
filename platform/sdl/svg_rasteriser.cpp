#include "platform/sdl/svg_rasteriser.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_thread.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace platform {

namespace {

bool readFile(const std::filesystem::path& file, std::string& contents) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !contents.empty();
}

// SDL_image's SVG loader keeps no state between calls, and SDL makes surfaces
// and sets its error message safely from any thread.
SdlPtr<SDL_Surface> rasterise(const std::string& svg, int width, int height) {
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SdlPtr<SDL_Surface> picture(IMG_LoadSizedSVG_RW(source, width, height));
  SDL_RWclose(source);
  return picture;
}

// Held while a large picture is rasterised, by whichever thread.
std::mutex largePicture;

PreparedPicture rasterised(const std::string& svg, const SvgRasteriser::Job& job) {
  std::unique_lock<std::mutex> oneAtATime(largePicture, std::defer_lock);
  if (static_cast<long long>(job.width) * job.height >= SvgRasteriser::kLargePixels) {
    oneAtATime.lock();
  }
  return preparePicture(rasterise(svg, job.width, job.height));
}

}  // namespace

SvgRasteriser::SvgRasteriser(int workers, const ArtCache* cache) : cache_(cache) {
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

PreparedPicture SvgRasteriser::make(const Job& job, const ArtCache* cache) {
  std::string svg;
  if (job.file.empty() || !readFile(job.file, svg)) {
    SDL_SetError("cannot read %s", job.file.c_str());
    return {};
  }
  const std::string key =
      cache ? ArtCache::keyFor(svg, job.width, job.height, job.scale) : std::string();
  if (cache) {
    if (auto stored = cache->load(key, job.packedFromCache)) return std::move(*stored);
  }
  PreparedPicture picture = rasterised(svg, job);
  if (cache && cache->store(key, picture)) {
    picture.cached = true;
    picture.cacheKey = key;
  }
  return picture;
}

SvgRasteriser::Slot& SvgRasteriser::slot(std::size_t id) {
  if (id >= slots_.size()) slots_.resize(id + 1);
  return slots_[id];
}

void SvgRasteriser::request(std::size_t id, const Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot& s = slot(id);
    if (s.state != State::Idle) return;
    s.job = job;
    s.state = State::Queued;
    queue_.push_back(id);
  }
  changed_.notify_one();
}

void SvgRasteriser::dropAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++generation_;
  for (Slot& s : slots_) {
    s.state = State::Idle;
    s.picture = {};
  }
  queue_.clear();
  finished_.clear();
}

void SvgRasteriser::work() {
  // SDL keeps a thread's error text in storage of that thread, which it frees
  // only for threads of its own: this one frees it as it ends.
  struct ThreadStorage {
    ~ThreadStorage() { SDL_TLSCleanup(); }
  } storage;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::size_t id = queue_.front();
    queue_.pop_front();
    if (slots_[id].state != State::Queued) continue;  // taken on the game's thread meanwhile
    slots_[id].state = State::Running;
    const Job job = slots_[id].job;
    const std::uint64_t generation = generation_;
    lock.unlock();
    PreparedPicture picture = make(job, cache_);
    lock.lock();
    if (generation != generation_) continue;  // dropped meanwhile: not wanted
    slots_[id].picture = std::move(picture);
    slots_[id].state = State::Finished;
    finished_.push_back(id);
    changed_.notify_all();
  }
}

PreparedPicture SvgRasteriser::take(std::size_t id, const Job& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  Slot& s = slot(id);
  if (s.state == State::Idle || s.state == State::Queued) {
    s.state = State::Idle;  // nobody else will start it now; the queue skips it
    lock.unlock();
    return make(job, cache_);
  }
  // Only this thread resizes the slots, and it waits here meanwhile.
  changed_.wait(lock, [&] { return slots_[id].state != State::Running; });
  Slot& done = slots_[id];
  if (done.state != State::Finished) return make(job, cache_);  // dropped while it ran
  done.state = State::Idle;
  std::erase(finished_, id);
  return std::move(done.picture);
}

bool SvgRasteriser::takeUnlessBusy(std::size_t id, const Job& job, PreparedPicture& picture) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (slot(id).state == State::Running) return false;
  }
  picture = take(id, job);
  return true;
}

bool SvgRasteriser::takeFinished(std::size_t& id, PreparedPicture& picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (finished_.empty()) return false;
  id = finished_.front();
  finished_.erase(finished_.begin());
  slots_[id].state = State::Idle;
  picture = std::move(slots_[id].picture);
  return true;
}

}  // namespace platform
