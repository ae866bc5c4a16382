#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform {

// Turns SVG text into pictures, on worker threads when it has any, so a window
// can open before every picture of the art is made. Workers only make surfaces;
// whoever owns the renderer turns them into textures. All calls but the
// workers' own come from one thread.
class SvgRasteriser {
 public:
  struct Job {
    const std::string* svg;  // the caller's, unchanged until the job is taken; null: no picture
    int width = 0;           // output pixels
    int height = 0;
  };

  // With no workers every picture is made by take() on the calling thread.
  explicit SvgRasteriser(int workers);
  // Waits for the pictures the workers are making; drops the rest.
  ~SvgRasteriser();
  SvgRasteriser(const SvgRasteriser&) = delete;
  SvgRasteriser& operator=(const SvgRasteriser&) = delete;

  bool background() const { return !workers_.empty(); }
  // Replaces all work with `jobs`, which the workers take in order. Pictures of
  // earlier jobs not yet taken are dropped, as are those being made.
  void start(std::vector<Job> jobs);
  // One more job at the end of the work, numbered after the others.
  void add(const Job& job);
  // Job `job`'s picture, null when its SVG cannot be drawn (IMG_GetError says
  // why): as a worker made it, or made now when no worker has begun it, or
  // waited for. Each job's picture is given out once; a second take is null.
  SdlPtr<SDL_Surface> take(std::size_t job);
  // A picture a worker has finished and nobody has taken, if there is one.
  bool takeFinished(std::size_t& job, SdlPtr<SDL_Surface>& picture);
  // As take(), but false at once, with nothing taken, while a worker is making it.
  bool takeUnlessBusy(std::size_t job, SdlPtr<SDL_Surface>& picture);

  // The picture of one job, made on the calling thread.
  static SdlPtr<SDL_Surface> rasterise(const Job& job);

 private:
  enum class State : std::uint8_t { Queued, Running, Finished, Taken };
  struct Slot {
    Job job;
    State state = State::Queued;
    SdlPtr<SDL_Surface> picture;
  };

  void work();
  bool claimQueued(std::size_t& job);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::size_t firstQueued_ = 0;   // no slot before it is still queued
  std::size_t finished_ = 0;      // slots Finished and not yet taken
  std::uint64_t generation_ = 0;  // which start() the slots belong to
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
