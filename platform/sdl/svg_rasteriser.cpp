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
  // The stream reads the string's bytes in place, so `svg` must outlive it. The loader leaves the
  // stream open, hence the close by hand below.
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
  // The threads start here and may run at once; workers_ is declared last, so the other members
  // already exist.
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

SvgRasteriser::~SvgRasteriser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so a worker that has just found nothing to do cannot miss the wake-up
    // before it sleeps.
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

PreparedPicture SvgRasteriser::make(const Job& job, const ArtCache* cache) {
  Unstored made = makeUnstored(job, cache);
  storeNow(made, cache);
  return std::move(made.picture);
}

SvgRasteriser::Unstored SvgRasteriser::makeUnstored(const Job& job, const ArtCache* cache) {
  std::string svg;
  if (job.file.empty() || !readFile(job.file, svg)) {
    SDL_SetError("cannot read %s", job.file.c_str());
    return {};
  }
  std::string key = cache ? ArtCache::keyFor(svg, job.width, job.height, job.scale) : std::string();
  if (cache) {
    if (auto stored = cache->load(key, job.packedFromCache)) return {std::move(*stored), {}};
  }
  PreparedPicture picture = rasterised(svg, job);
  if (!cache || !picture.drawn) key.clear();
  return {std::move(picture), std::move(key)};
}

void SvgRasteriser::storeNow(Unstored& made, const ArtCache* cache) {
  if (made.key.empty()) return;
  if (cache->store(made.key, made.picture)) {
    made.picture.cached = true;
    made.picture.cacheKey = std::move(made.key);
  }
  made.key.clear();
}

// A large picture goes to the frame waiting for it before its entry is
// compressed and written (3 ms for a backdrop at 960 x 640, 13 ms at twice
// that), from a copy of its pixels; the canvas learns it is cached once it is
// (takeStoredLate). Smaller ones are stored first: the copy would cost more
// than it spares.
SvgRasteriser::Unstored SvgRasteriser::copyToStoreLater(Unstored& made) {
  const PreparedPicture& picture = made.picture;
  if (made.key.empty() || !picture.pixels ||
      static_cast<long long>(picture.width) * picture.height < kLargePixels)
    return {};
  Unstored copy;
  copy.picture.pixels.reset(SDL_DuplicateSurface(picture.pixels.get()));
  if (!copy.picture.pixels) return {};
  copy.picture.drawn = true;
  copy.picture.width = picture.width;
  copy.picture.height = picture.height;
  copy.picture.kept = picture.kept;
  copy.picture.opaque = picture.opaque;
  copy.key = made.key;
  made.picture.cacheKey = std::move(made.key);  // named, but not yet cached
  made.key.clear();
  return copy;
}

void SvgRasteriser::storeLate(std::size_t id, std::uint64_t generation, Unstored& copy) {
  const bool stored = cache_->store(copy.key, copy.picture);
  copy.picture = {};  // its pixels go here, not under the lock
  if (!stored) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (generation == generation_) storedLate_.emplace_back(id, std::move(copy.key));
}

bool SvgRasteriser::takeStoredLate(std::size_t& id, std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (storedLate_.empty()) return false;
  id = storedLate_.back().first;
  key = std::move(storedLate_.back().second);
  storedLate_.pop_back();
  return true;
}

SvgRasteriser::Slot& SvgRasteriser::slot(std::size_t id) {
  // Called with mutex_ held. Growing may move the slots, so a reference from an earlier call may
  // no longer hold.
  if (id >= slots_.size()) slots_.resize(id + 1);
  return slots_[id];
}

void SvgRasteriser::request(std::size_t id, const Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot& s = slot(id);
    // A picture already queued, running or finished keeps its first job, even if this one differs.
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
    Unstored made = makeUnstored(job, cache_);
    Unstored copy = copyToStoreLater(made);
    storeNow(made, cache_);
    lock.lock();
    if (generation != generation_) continue;  // dropped meanwhile: not wanted
    slots_[id].picture = std::move(made.picture);
    slots_[id].state = State::Finished;
    finished_.push_back(id);
    changed_.notify_all();
    if (copy.key.empty()) continue;
    lock.unlock();
    storeLate(id, generation, copy);
    lock.lock();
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
  // Otherwise takeFinished() would give out the same id again, with its picture already moved
  // away.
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
