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
    : device_(device), make_(std::move(make)) {
  for (SoundId sound : order) {
    if (sound < 0) continue;
    soundAt(sound).arrival = Arrival::Expected;
    queue_.push_back(sound);
  }
  awaited_ = queue_.size();
  made_.reserve(queue_.size());
  delivering_.reserve(queue_.size());
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { work(); });
#endif
}

BackgroundSounds::~BackgroundSounds() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Natively the worker waits for sounds to make for as long as the game runs:
// a released sound may be asked for again.
void BackgroundSounds::work() {
#ifdef __EMSCRIPTEN__
  // The first frame shows first: the page cannot sound before a touch anyway.
  if (!firstFrameGone_) {
    firstFrameGone_ = true;
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  bool madeOne = false;
  while (!queue_.empty() &&
         (!madeOne || std::chrono::steady_clock::now() - start < kMakingPerFrame)) {
    const SoundId sound = queue_.front();
    queue_.pop_front();
    made_.push_back({sound, make_(sound)});
    madeOne = true;
  }
#else
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const SoundId sound = queue_.front();
    queue_.pop_front();
    making_ = true;
    lock.unlock();
    Making made = make_(sound);
    lock.lock();
    making_ = false;
    made_.push_back({sound, std::move(made)});
    if (queue_.empty()) idle_.notify_all();
  }
#endif
}

BackgroundSounds::Sound& BackgroundSounds::soundAt(SoundId sound) {
  if (static_cast<std::size_t>(sound) >= sounds_.size()) {
    sounds_.resize(static_cast<std::size_t>(sound) + 1);
  }
  return sounds_[static_cast<std::size_t>(sound)];
}

const BackgroundSounds::Sound* BackgroundSounds::find(SoundId sound) const {
  if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return nullptr;
  return &sounds_[static_cast<std::size_t>(sound)];
}

bool BackgroundSounds::holds(SoundId sound) const {
  const Sound* found = find(sound);
  return !found || found->arrival == Arrival::Here;
}

void BackgroundSounds::makeAgain(SoundId sound, Arrival arrival) {
  soundAt(sound).arrival = arrival;
  ++awaited_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(sound);
  }
  wake_.notify_one();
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
    --awaited_;
    Sound& sound = soundAt(made.sound);
    const Arrival was = sound.arrival;
    if (was == Arrival::Here || was == Arrival::Gone) continue;  // loaded directly meanwhile
    if (was == Arrival::Expected && sound.letGo) {
      // Released before it came and not asked to play: it never reaches the device.
      sound.arrival = Arrival::Gone;
      sound.letGo = false;
      continue;
    }
    if (made.made.file) {
      device_.stream(made.sound, std::move(made.made.file));
    } else {
      device_.load(made.sound, made.made.samples);
    }
    sound.arrival = Arrival::Here;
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
  {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !making_; });
  }
  deliverMade();
#endif
}

// The device's copy of a released sound goes once it has stopped playing
// (Mix_Playing counts a paused sound as playing, so a game in the background
// keeps what it will resume).
void BackgroundSounds::letGoOfEnded() {
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    Sound& sound = sounds_[i];
    if (!sound.letGo || sound.arrival != Arrival::Here) continue;
    const auto id = static_cast<SoundId>(i);
    if (device_.isPlaying(id)) continue;
    device_.load(id, {});
    sound.arrival = Arrival::Gone;
    sound.letGo = false;
  }
}

void BackgroundSounds::load(SoundId sound, std::span<const std::int16_t> samples) {
  if (sound >= 0) soundAt(sound).arrival = Arrival::Here;
  device_.load(sound, samples);
}

void BackgroundSounds::play(SoundId sound, bool loop) {
  const Sound* found = find(sound);
  if (!found || found->arrival == Arrival::Here) {
    device_.play(sound, loop);
    return;
  }
  const Arrival asked = loop ? Arrival::LoopWhenHere : Arrival::PlayWhenHere;
  if (found->arrival == Arrival::Gone) {
    makeAgain(sound, asked);  // it plays as it arrives, a moment late
  } else {
    soundAt(sound).arrival = asked;
  }
}

void BackgroundSounds::stop(SoundId sound) {
  const Sound* found = find(sound);
  if (found && (found->arrival == Arrival::PlayWhenHere || found->arrival == Arrival::LoopWhenHere))
    soundAt(sound).arrival = Arrival::Expected;
  device_.stop(sound);
}

bool BackgroundSounds::isPlaying(SoundId sound) const {
  const Sound* found = find(sound);
  if (found && (found->arrival == Arrival::PlayWhenHere || found->arrival == Arrival::LoopWhenHere))
    return true;
  return device_.isPlaying(sound);
}

void BackgroundSounds::release(SoundId sound) {
#ifdef __EMSCRIPTEN__
  (void)sound;  // kept: see the class comment
#else
  if (sound < 0) return;
  Sound& found = soundAt(sound);
  if (found.arrival != Arrival::Gone) found.letGo = true;
#endif
}

void BackgroundSounds::prepare(SoundId sound) {
  if (sound < 0) return;
  Sound& found = soundAt(sound);
  found.letGo = false;
  if (found.arrival == Arrival::Gone) makeAgain(sound, Arrival::Expected);
}

void BackgroundSounds::tick(double seconds) {
  deliverMade();
  letGoOfEnded();
  device_.tick(seconds);
}

}  // namespace platform
