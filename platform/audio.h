#pragma once
#include <cstdint>
#include <span>

#include "platform/sound_file.h"

namespace platform {

// Index into the game's sound catalogue.
using SoundId = int;

// Mono 16-bit samples at kSampleRate, made by the game at start-up.
inline constexpr int kSampleRate = 44100;

// The sound interface. Whether a sound should play at all is the game's
// decision (its sound switch); the backend plays what it is asked to.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void load(SoundId sound, std::span<const std::int16_t> samples) = 0;
  virtual void play(SoundId sound, bool loop = false) = 0;
  virtual void stop(SoundId sound) = 0;
  virtual void setGain(SoundId sound, double gain) = 0;  // 0..1
  virtual void fade(SoundId sound, double toGain, double seconds) = 0;
  virtual bool isPlaying(SoundId sound) const = 0;
  // Called once per frame so fades advance with game time.
  virtual void tick(double seconds) = 0;
  // The app pauses sound while the window is in the background.
  virtual void pauseAll(bool paused) = 0;
  // The game's word on what a sound's samples are worth keeping: after
  // release() they may go once the sound is not playing (at once, or when it
  // ends); prepare() says it plays soon, so a backend that makes its sounds
  // makes it again meanwhile. A play of a sound that went makes it again too,
  // and sounds when it is there. Both change nothing a player hears; a backend
  // may keep every sound and ignore them.
  virtual void release(SoundId) {}
  // A long sound played from its file (SoundFile::open) as it plays, holding
  // none of its samples; loading another sound in its place, or nothing,
  // closes the file. A backend that cannot stream holds its samples instead.
  virtual void stream(SoundId sound, OpenFile wav) { load(sound, SoundFile::samplesOf(wav.get())); }
  virtual void prepare(SoundId) {}
};

}  // namespace platform
