/*
 * Logs plays in order and keeps per-sound state for later queries; an id outside 0 to 63 still
 * enters the log but touches no array.
 */
#include "platform/headless/recording_audio.h"

#include <algorithm>

namespace platform {

void RecordingAudio::play(SoundId sound, bool) {
  // At 65536 entries the older half goes, so timesPlayed counts only plays still in the log.
  if (played_.size() == kKeptPlays)
    played_.erase(played_.begin(), played_.begin() + kKeptPlays / 2);
  played_.push_back(sound);
  if (valid(sound)) playing_[sound] = true;
}

void RecordingAudio::stop(SoundId sound) {
  if (valid(sound)) playing_[sound] = false;
}

void RecordingAudio::setGain(SoundId sound, double gain) {
  if (valid(sound)) gains_[sound] = gain;
}

void RecordingAudio::fade(SoundId sound, double toGain, double) {
  if (valid(sound)) fadeTo_[sound] = toGain;
}

bool RecordingAudio::isPlaying(SoundId sound) const { return valid(sound) && playing_[sound]; }

int RecordingAudio::timesPlayed(SoundId sound) const {
  return static_cast<int>(std::count(played_.begin(), played_.end(), sound));
}

}  // namespace platform
