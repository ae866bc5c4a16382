#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/art_cache.h"
#include "platform/sdl/prepared_picture.h"

namespace platform {

// Makes pictures from SVG files, on worker threads when it has any, so that a
// window can open and a frame go on before every picture is made. A picture is
// read from the art cache when it is there, else its file is read, rasterised,
// trimmed (PreparedPicture) and stored in the cache; the SVG text is dropped
// as soon as it is drawn. Workers only make pictures; whoever owns the
// renderer turns them into textures. All calls but the workers' own come from
// one thread.
//
// A large picture costs its pixels two or three times over while it is drawn
// and trimmed, so large pictures are rasterised one at a time, whichever
// thread makes them (two workers each drawing a whole 1920 x 1280 backdrop
// held some 40 MB at once); smaller ones go on beside it.
//
// Pictures are numbered by the caller (0..n-1). Each can be asked for again
// after it was given out (its texture was released): it is then read back
// from the cache.
class SvgRasteriser {
 public:
  struct Job {
    std::filesystem::path file;  // empty: no picture
    int width = 0;               // output pixels
    int height = 0;
    double scale = 1.0;  // the frame's pixels per logical pixel, which it is drawn for
    // Read back from the cache, it comes packed (PreparedPicture::packed).
    bool packedFromCache = false;
  };

  // With no workers every picture is made by take() on the calling thread.
  // `cache` may be null (nothing kept on disk); it outlives the rasteriser.
  SvgRasteriser(int workers, const ArtCache* cache);
  // Waits for the pictures the workers are making; drops the rest.
  ~SvgRasteriser();
  SvgRasteriser(const SvgRasteriser&) = delete;
  SvgRasteriser& operator=(const SvgRasteriser&) = delete;

  bool background() const { return !workers_.empty(); }
  const ArtCache* cache() const { return cache_; }

  // Puts picture `id` on the workers' way, unless it is already on it.
  void request(std::size_t id, const Job& job);
  // Drops every request and every picture made or being made for them.
  void dropAll();
  // Picture `id`: as a worker made it, or waited for while one makes it, or
  // made now on this thread. Each request's picture is given out once.
  PreparedPicture take(std::size_t id, const Job& job);
  // A picture a worker has finished and nobody has taken, if there is one.
  bool takeFinished(std::size_t& id, PreparedPicture& picture);
  // As take(), but false at once, with nothing taken, while a worker is making it.
  bool takeUnlessBusy(std::size_t id, const Job& job, PreparedPicture& picture);

  // Pictures of this many pixels and more are rasterised one at a time.
  static constexpr long long kLargePixels = 512LL * 512;

  // A large picture a worker made is handed over before its entry is
  // written; once it is, this gives its id and entry, newest first.
  bool takeStoredLate(std::size_t& id, std::string& key);

  // One picture made on the calling thread, through the cache when there is one.
  static PreparedPicture make(const Job& job, const ArtCache* cache);

 private:
  enum class State : std::uint8_t { Idle, Queued, Running, Finished };
  struct Slot {
    Job job;
    State state = State::Idle;
    PreparedPicture picture;
  };

  // A picture made, and the entry it is still to be stored as (empty: none).
  struct Unstored {
    PreparedPicture picture;
    std::string key;
  };
  static Unstored makeUnstored(const Job& job, const ArtCache* cache);
  static void storeNow(Unstored& made, const ArtCache* cache);
  static Unstored copyToStoreLater(Unstored& made);
  void storeLate(std::size_t id, std::uint64_t generation, Unstored& copy);
  void work();
  Slot& slot(std::size_t id);

  const ArtCache* cache_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::deque<std::size_t> queue_;                                // requested ids, oldest first
  std::vector<std::size_t> finished_;                            // ids Finished and not yet taken
  std::vector<std::pair<std::size_t, std::string>> storedLate_;  // see takeStoredLate
  std::uint64_t generation_ = 0;  // which dropAll() the requests belong to
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
