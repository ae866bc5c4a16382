#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// Sound through SDL2_mixer, each sound on a mixer channel of its own (channel n
// plays sound n) so stop, gain and fades address exactly that sound. A sound
// streamed from its file plays as the mixer's music instead, which is one
// sound at a time: a second one streamed is held in memory as the others are.
// Without a device it logs one warning and every call does nothing.
class SdlAudio final : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool silent() const { return !open_; }
  // What the sounds' samples hold where the mixer plays them in place.
  long long bytesHeld() const;

  void load(SoundId sound, std::span<const std::int16_t> samples) override;
  void stream(SoundId sound, OpenFile wav) override;
  void play(SoundId sound, bool loop = false) override;
  void stop(SoundId sound) override;
  void setGain(SoundId sound, double gain) override;
  void fade(SoundId sound, double toGain, double seconds) override;
  bool isPlaying(SoundId sound) const override;
  void tick(double seconds) override;
  void pauseAll(bool paused) override;

 private:
  struct Fade {
    bool active = false;
    double from = 0;
    double to = 0;
    double seconds = 0;
    double elapsed = 0;
  };
  struct Sound {
    // The samples the chunk plays in place, when the mixer mixes in their own
    // format; declared before the chunk, which must go first.
    std::vector<std::int16_t> samples;
    SdlPtr<Mix_Chunk> chunk;
    // A streamed sound's file, which the music reads from as it plays;
    // declared before the music, which must go first.
    OpenFile file;
    SdlPtr<Mix_Music> music;
    double gain = 1.0;
    Fade fade;
  };

  // The sound's slot, made on first mention; null for ids no catalogue would use.
  Sound* slot(SoundId sound);
  void applyGain(SoundId sound, double gain);
  bool hasChannel(SoundId sound) const { return sound >= 0 && sound < channels_; }
  bool isStreamed(SoundId sound) const { return open_ && sound >= 0 && sound == streamed_; }
  void stopStreaming();

  bool open_ = false;
  bool mixesSamplesAsMade_ = false;  // the mixer's format is the samples' own
  bool paused_ = false;
  int channels_ = 0;
  SoundId streamed_ = -1;  // the sound the mixer's music plays, if any
  std::vector<Sound> sounds_;
};

}  // namespace platform
