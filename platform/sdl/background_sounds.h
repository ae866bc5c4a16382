#pragma once
#include <atomic>
#include <cstdint>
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
// fades of sounds it has not been given yet. A browser page has no threads:
// there the sounds are made on tick instead, a few milliseconds' worth a frame.
class BackgroundSounds final : public Audio {
 public:
  using Maker = std::function<std::vector<std::int16_t>(SoundId)>;

  // Starts making `order`'s sounds with `make`, one after another.
  BackgroundSounds(Audio& device, std::vector<SoundId> order, Maker make);
  // Waits for the sound being made; the rest are not made.
  ~BackgroundSounds() override;
  BackgroundSounds(const BackgroundSounds&) = delete;
  BackgroundSounds& operator=(const BackgroundSounds&) = delete;

  // Hands every sound made so far to the device, and plays those asked for.
  void deliverMade();
  // Waits until every sound is made, then delivers them.
  void finish();
  bool allDelivered() const { return delivered_ == order_.size(); }

  void load(SoundId sound, std::span<const std::int16_t> samples) override;
  void play(SoundId sound, bool loop = false) override;
  void stop(SoundId sound) override;
  void setGain(SoundId sound, double gain) override { device_.setGain(sound, gain); }
  void fade(SoundId sound, double toGain, double seconds) override {
    device_.fade(sound, toGain, seconds);
  }
  // True too for a sound asked to play that has not arrived yet.
  bool isPlaying(SoundId sound) const override;
  void tick(double seconds) override;
  void pauseAll(bool paused) override { device_.pauseAll(paused); }

 private:
  struct Made {
    SoundId sound;
    std::vector<std::int16_t> samples;
  };
  enum class Arrival : std::uint8_t { Expected, PlayWhenHere, LoopWhenHere, Here };

  void work();
  Arrival& arrival(SoundId sound);
  const Arrival* arrivalOf(SoundId sound) const;

  Audio& device_;
  const std::vector<SoundId> order_;
  const Maker make_;
  std::vector<Arrival> arrivals_;  // by sound id; only the game's thread
  std::size_t delivered_ = 0;
  bool firstFrameGone_ = false;  // a page makes nothing before its first frame

  std::mutex mutex_;
  std::vector<Made> made_;  // made and not yet delivered
  std::vector<Made> delivering_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace platform
