#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace platform {

namespace {

constexpr int kMaxSounds = 1024;
constexpr int kMinChannels = 16;  // SDL_mixer's default, so growing starts from there
constexpr int kDeviceBufferFrames = 1024;

// A mono 16-bit WAV image of the samples: SDL_mixer converts it to the device format.
std::vector<Uint8> monoWav(std::span<const std::int16_t> samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto header = SoundFile::headerFor(dataBytes);
  // Sized once and filled in place: the title tune has over a million samples,
  // and this runs between two frames.
  std::vector<Uint8> wav(header.size() + dataBytes);
  std::copy(header.begin(), header.end(), wav.begin());
  Uint8* out = wav.data() + header.size();
  for (std::int16_t sample : samples) {
    const auto bits = static_cast<std::uint16_t>(sample);
    *out++ = static_cast<Uint8>(bits & 0xFF);
    *out++ = static_cast<Uint8>(bits >> 8);
  }
  return wav;
}

int mixerVolume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(std::string("no sound device, playing silently: ") + SDL_GetError());
    return;
  }
  // Every sound is mono, and the mixer keeps each in its own format: mixing in
  // mono halves their memory (the title tune alone is over 6 MB in stereo).
  // SDL turns the mix into whatever the device plays.
  constexpr int kMono = 1;
  constexpr int kNoChanges = 0;
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kMono, kDeviceBufferFrames, nullptr,
                          kNoChanges) != 0) {
    logWarning(std::string("no sound device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channels_ = Mix_AllocateChannels(kMinChannels);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  mixesSamplesAsMade_ = Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == kSampleRate &&
                        format == AUDIO_S16SYS && channels == kMono;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  sounds_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Sound* SdlAudio::slot(SoundId sound) {
  if (!open_ || sound < 0 || sound >= kMaxSounds) return nullptr;
  if (static_cast<std::size_t>(sound) >= sounds_.size()) sounds_.resize(sound + 1);
  return &sounds_[static_cast<std::size_t>(sound)];
}

void SdlAudio::load(SoundId sound, std::span<const std::int16_t> samples) {
  Sound* target = slot(sound);
  if (!target) return;
  if (sound >= channels_) channels_ = Mix_AllocateChannels(std::max(sound + 1, channels_ * 2));
  Mix_HaltChannel(sound);
  target->chunk.reset();
  if (isStreamed(sound)) stopStreaming();
  // A fresh vector, not `= {}`: assigning an empty list keeps the capacity,
  // and a released title tune kept its 3 MB for the rest of the session.
  target->samples = std::vector<std::int16_t>();
  if (samples.empty()) return;
  if (mixesSamplesAsMade_) {
    // Played where they lie: one copy, and no WAV image or conversion between
    // two frames (the title tune is 3 MB).
    target->samples.assign(samples.begin(), samples.end());
    target->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(target->samples.data()),
                                          static_cast<Uint32>(samples.size() * 2)));
  } else {
    const std::vector<Uint8> wav = monoWav(samples);
    target->chunk.reset(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
  }
  if (!target->chunk) logWarning("sound " + std::to_string(sound) + ": " + Mix_GetError());
}

void SdlAudio::stopStreaming() {
  Mix_HaltMusic();
  Sound& streamed = sounds_[static_cast<std::size_t>(streamed_)];
  streamed.music.reset();
  streamed.file.reset();
  streamed_ = -1;
}

void SdlAudio::stream(SoundId sound, OpenFile wav) {
  Sound* target = slot(sound);
  if (!target || !wav) return;
  if (streamed_ >= 0 && streamed_ != sound) {
    Audio::stream(sound, std::move(wav));  // the music is taken: held in memory
    return;
  }
  load(sound, {});
  // The mixer reads the file as it plays it; it is closed with the music, not
  // by the mixer, so that a file the mixer refuses can still be read whole.
  target->music.reset(Mix_LoadMUS_RW(SDL_RWFromFP(wav.get(), SDL_FALSE), 1));
  if (!target->music) {
    logWarning("sound " + std::to_string(sound) + " cannot stream: " + Mix_GetError());
    load(sound, SoundFile::samplesOf(wav.get()));
    return;
  }
  target->file = std::move(wav);
  streamed_ = sound;
}

void SdlAudio::play(SoundId sound, bool loop) {
  Sound* target = slot(sound);
  if (target && isStreamed(sound)) {
    Mix_VolumeMusic(mixerVolume(target->gain));
    Mix_PlayMusic(target->music.get(), loop ? -1 : 0);
    if (paused_) Mix_PauseMusic();
    return;
  }
  if (!target || !target->chunk || !hasChannel(sound)) return;
  Mix_Volume(sound, mixerVolume(target->gain));
  Mix_PlayChannel(sound, target->chunk.get(), loop ? -1 : 0);
  // A channel starts unpaused; one started while the game is in the background waits too.
  if (paused_) Mix_Pause(sound);
}

void SdlAudio::stop(SoundId sound) {
  if (isStreamed(sound)) Mix_HaltMusic();
  if (open_ && hasChannel(sound)) Mix_HaltChannel(sound);
}

void SdlAudio::applyGain(SoundId sound, double gain) {
  sounds_[static_cast<std::size_t>(sound)].gain = std::clamp(gain, 0.0, 1.0);
  if (isStreamed(sound)) Mix_VolumeMusic(mixerVolume(gain));
  if (hasChannel(sound)) Mix_Volume(sound, mixerVolume(gain));
}

void SdlAudio::setGain(SoundId sound, double gain) {
  Sound* target = slot(sound);
  if (!target) return;
  target->fade.active = false;  // the latest word on the gain wins
  applyGain(sound, gain);
}

void SdlAudio::fade(SoundId sound, double toGain, double seconds) {
  Sound* target = slot(sound);
  if (!target) return;
  if (seconds <= 0) {
    target->fade.active = false;
    applyGain(sound, toGain);
    return;
  }
  target->fade = Fade{true, target->gain, std::clamp(toGain, 0.0, 1.0), seconds, 0.0};
}

long long SdlAudio::bytesHeld() const {
  long long bytes = 0;
  for (const Sound& sound : sounds_) {
    bytes += static_cast<long long>(sound.samples.capacity() * sizeof(std::int16_t));
  }
  return bytes;
}

bool SdlAudio::isPlaying(SoundId sound) const {
  // Paused music counts as playing, as a paused channel does.
  if (isStreamed(sound)) return Mix_PlayingMusic() != 0;
  return open_ && hasChannel(sound) && Mix_Playing(sound) != 0;
}

void SdlAudio::tick(double seconds) {
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    Fade& fade = sounds_[i].fade;
    if (!fade.active) continue;
    fade.elapsed += seconds;
    const double done = std::min(1.0, fade.elapsed / fade.seconds);
    applyGain(static_cast<SoundId>(i), fade.from + (fade.to - fade.from) * done);
    if (done >= 1.0) fade.active = false;
  }
}

void SdlAudio::pauseAll(bool paused) {
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace platform
