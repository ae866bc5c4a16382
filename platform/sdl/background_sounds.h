#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace platform {

// Sound whose samples are made on a worker thread while the game starts, so the
// first frame does not wait for them. Each sound reaches the device on the
// game's thread, between frames (on tick), in the order asked for; a sound asked
// to play before it has arrived plays as it arrives, unless it was stopped
// first. Everything else passes straight to the device, which keeps the gain and
// fades of sounds it has not been given yet.
//
// A sound released (Audio::release) goes from the device once it is not
// playing, and one released before it arrived is never given to it; prepare()
// or play() has it made again on the worker. A maker may hand over a file to
// stream from instead of samples (Audio::stream): the title tune is made once
// into the user's cache and played from there, and only its open file is held
// from the title screen's start until it has played out.
//
// A browser page has no threads: there the sounds are made on tick instead, a
// few milliseconds' worth a frame, and released sounds are kept, since making
// the tune again would take a frame of its own and a page's memory does not go
// back to the system anyway.
class BackgroundSounds final : public Audio {
 public:
  // What a maker made: the sound's samples, or its file to stream from.
  struct Making {
    // Not explicit: most makers make samples, and simply return them.
    Making(std::vector<std::int16_t> made = {}) : samples(std::move(made)) {}
    explicit Making(OpenFile made) : file(std::move(made)) {}
    std::vector<std::int16_t> samples;
    OpenFile file;
  };
  using Maker = std::function<Making(SoundId)>;

  // Starts making `order`'s sounds with `make`, one after another.
  BackgroundSounds(Audio& device, std::vector<SoundId> order, Maker make);
  // Waits for the sound being made; the rest are not made.
  ~BackgroundSounds() override;
  BackgroundSounds(const BackgroundSounds&) = delete;
  BackgroundSounds& operator=(const BackgroundSounds&) = delete;

  // Hands every sound made so far to the device, and plays those asked for.
  void deliverMade();
  // Waits until every sound asked for so far is made, then delivers them.
  void finish();
  // Nothing is being made or waiting to reach the device.
  bool allDelivered() const { return awaited_ == 0; }
  // Whether the device holds the sound's samples (or, for one not in the
  // order nor ever released, was given them some other way).
  bool holds(SoundId sound) const;

  void load(SoundId sound, std::span<const std::int16_t> samples) override;
  void play(SoundId sound, bool loop = false) override;
  void stop(SoundId sound) override;
  void setGain(SoundId sound, double gain) override { device_.setGain(sound, gain); }
  void fade(SoundId sound, double toGain, double seconds) override {
    device_.fade(sound, toGain, seconds);
  }
  // True too for a sound asked to play that has not arrived yet.
  bool isPlaying(SoundId sound) const override;
  // Delivers what was made, then lets go of released sounds that have ended.
  void tick(double seconds) override;
  void pauseAll(bool paused) override { device_.pauseAll(paused); }
  void release(SoundId sound) override;
  void prepare(SoundId sound) override;

 private:
  struct Made {
    SoundId sound;
    Making made;
  };
  // Expected: being made or waiting to be; the next two, asked to play meanwhile;
  // Here: the device holds it; Gone: released, and the device holds nothing.
  enum class Arrival : std::uint8_t { Expected, PlayWhenHere, LoopWhenHere, Here, Gone };
  struct Sound {
    Arrival arrival = Arrival::Here;
    bool letGo = false;  // released: goes once it is not playing
  };

  void work();
  void makeAgain(SoundId sound, Arrival arrival);
  void letGoOfEnded();
  Sound& soundAt(SoundId sound);
  const Sound* find(SoundId sound) const;

  Audio& device_;
  const Maker make_;
  std::vector<Sound> sounds_;  // by sound id; only the game's thread
  std::size_t awaited_ = 0;    // asked of the maker and not yet delivered
#ifdef __EMSCRIPTEN__
  bool firstFrameGone_ = false;  // a page makes nothing before its first frame
#endif

  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: something to make, or stop
  std::condition_variable idle_;  // finish(): the worker has made all it was asked
  std::deque<SoundId> queue_;     // to make, in order
#ifndef __EMSCRIPTEN__
  bool making_ = false;  // the worker is making one now
#endif
  bool stopping_ = false;
  std::vector<Made> made_;  // made and not yet delivered
  std::vector<Made> delivering_;
  std::thread worker_;
};

}  // namespace platform
