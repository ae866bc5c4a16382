#pragma once
#include <array>
#include <vector>

#include "platform/audio.h"

namespace platform {

// Sound without a device: remembers what was played, for tests and headless runs.
class RecordingAudio final : public Audio {
 public:
  static constexpr int kMaxSounds = 64;
  void load(SoundId, std::span<const std::int16_t>) override {}
  void play(SoundId sound, bool loop) override;
  void stop(SoundId sound) override;
  void setGain(SoundId sound, double gain) override;
  void fade(SoundId sound, double toGain, double seconds) override;
  bool isPlaying(SoundId sound) const override;
  void tick(double) override {}
  void pauseAll(bool) override {}
  void release(SoundId sound) override {
    if (valid(sound)) released_[sound] = true;
  }
  void prepare(SoundId sound) override {
    if (valid(sound)) {
      released_[sound] = false;
      ++prepared_[sound];
    }
  }

  // The plays, in order: the last kKeptPlays of them, so a long headless run
  // does not grow without end.
  static constexpr std::size_t kKeptPlays = 65536;
  const std::vector<SoundId>& played() const { return played_; }
  void clear() { played_.clear(); }
  int timesPlayed(SoundId sound) const;
  double gain(SoundId sound) const { return valid(sound) ? gains_[sound] : 0; }
  double fadeTarget(SoundId sound) const { return valid(sound) ? fadeTo_[sound] : -1; }
  // Whether the game let the sound go (release) since it last prepared it.
  bool released(SoundId sound) const { return valid(sound) && released_[sound]; }
  int timesPrepared(SoundId sound) const { return valid(sound) ? prepared_[sound] : 0; }

 private:
  static bool valid(SoundId s) { return s >= 0 && s < kMaxSounds; }
  std::vector<SoundId> played_;
  std::array<bool, kMaxSounds> playing_{};
  std::array<bool, kMaxSounds> released_{};
  std::array<int, kMaxSounds> prepared_{};
  std::array<double, kMaxSounds> gains_ = [] {
    std::array<double, kMaxSounds> g{};
    g.fill(1.0);
    return g;
  }();
  std::array<double, kMaxSounds> fadeTo_ = [] {
    std::array<double, kMaxSounds> g{};
    g.fill(-1.0);
    return g;
  }();
};

}  // namespace platform
