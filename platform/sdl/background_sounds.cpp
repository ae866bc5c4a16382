#include "platform/sdl/background_sounds.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <chrono>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {
// A page has no threads, so the sounds are made between frames on the game's
// thread, a few milliseconds' worth a frame (at least one sound), in order.
constexpr std::chrono::milliseconds kMakingPerFrame{4};
}  // namespace
#endif

BackgroundSounds::BackgroundSounds(Audio& device, std::vector<SoundId> order, Maker make)
    : device_(device), order_(std::move(order)), make_(std::move(make)) {
  for (SoundId sound : order_) {
    if (sound >= 0) arrival(sound) = Arrival::Expected;
  }
  made_.reserve(order_.size());
  delivering_.reserve(order_.size());
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { work(); });
#endif
}

BackgroundSounds::~BackgroundSounds() {
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

void BackgroundSounds::work() {
#ifdef __EMSCRIPTEN__
  // The first frame shows first: the page cannot sound before a touch anyway.
  if (!firstFrameGone_) {
    firstFrameGone_ = true;
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::size_t first = delivered_ + made_.size();
  for (std::size_t next = first; next < order_.size(); ++next) {
    if (next > first && std::chrono::steady_clock::now() - start >= kMakingPerFrame) return;
    made_.push_back({order_[next], make_(order_[next])});
  }
#else
  for (SoundId sound : order_) {
    if (stopping_) return;
    std::vector<std::int16_t> samples = make_(sound);
    std::lock_guard<std::mutex> lock(mutex_);
    made_.push_back({sound, std::move(samples)});
  }
#endif
}

BackgroundSounds::Arrival& BackgroundSounds::arrival(SoundId sound) {
  if (static_cast<std::size_t>(sound) >= arrivals_.size()) {
    arrivals_.resize(static_cast<std::size_t>(sound) + 1, Arrival::Here);
  }
  return arrivals_[static_cast<std::size_t>(sound)];
}

const BackgroundSounds::Arrival* BackgroundSounds::arrivalOf(SoundId sound) const {
  if (sound < 0 || static_cast<std::size_t>(sound) >= arrivals_.size()) return nullptr;
  return &arrivals_[static_cast<std::size_t>(sound)];
}

void BackgroundSounds::deliverMade() {
  if (allDelivered()) return;
#ifdef __EMSCRIPTEN__
  work();
#endif
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(made_, delivering_);
  }
  for (Made& made : delivering_) {
    ++delivered_;
    Arrival& state = arrival(made.sound);
    if (state == Arrival::Here) continue;  // loaded directly meanwhile: that one stands
    device_.load(made.sound, made.samples);
    const Arrival was = state;
    state = Arrival::Here;
    if (was == Arrival::PlayWhenHere || was == Arrival::LoopWhenHere) {
      device_.play(made.sound, was == Arrival::LoopWhenHere);
    }
  }
  delivering_.clear();
}

void BackgroundSounds::finish() {
#ifdef __EMSCRIPTEN__
  while (!allDelivered()) deliverMade();
#else
  if (worker_.joinable()) worker_.join();
  deliverMade();
#endif
}

void BackgroundSounds::load(SoundId sound, std::span<const std::int16_t> samples) {
  if (sound >= 0) arrival(sound) = Arrival::Here;
  device_.load(sound, samples);
}

void BackgroundSounds::play(SoundId sound, bool loop) {
  const Arrival* state = arrivalOf(sound);
  if (!state || *state == Arrival::Here) {
    device_.play(sound, loop);
    return;
  }
  arrival(sound) = loop ? Arrival::LoopWhenHere : Arrival::PlayWhenHere;
}

void BackgroundSounds::stop(SoundId sound) {
  const Arrival* state = arrivalOf(sound);
  if (state && *state != Arrival::Here) arrival(sound) = Arrival::Expected;
  device_.stop(sound);
}

bool BackgroundSounds::isPlaying(SoundId sound) const {
  const Arrival* state = arrivalOf(sound);
  if (state && (*state == Arrival::PlayWhenHere || *state == Arrival::LoopWhenHere)) return true;
  return device_.isPlaying(sound);
}

void BackgroundSounds::tick(double seconds) {
  deliverMade();
  device_.tick(seconds);
}

}  // namespace platform
