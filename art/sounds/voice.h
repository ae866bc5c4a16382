#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "art/sounds/building_blocks.h"

// A small formant voice: a sawtooth glottis through three vowel resonances.
// It says the short words of the losing sound and the avatar's voice lines.
namespace art::synth {

enum class Vowel { kAh, kEe, kIh, kOo, kUh, kAw, kEh, kEr, kOh, kMm, kNn, kLl, kWw };

// A vowel the syllable passes through.
struct Target {
  float at;  // 0..1 across the syllable
  Vowel vowel;
};

// A voiced syllable: its pitch glides from `hzFrom` to `hzTo` while its vowel
// follows `path`.
struct Syllable {
  float at;
  float seconds;
  float hzFrom;
  float hzTo;
  std::vector<Target> path;
  float gain = 1.0f;
  float vibrato = 0.01f;
  float tiltHz = 1800.0f;  // lower is a softer, duller voice
};

// An unvoiced consonant: a coloured noise burst ("s", "t", "k", a breath).
struct Hiss {
  float at;
  float seconds;
  float hz;
  float bandwidth;
  float gain;
};

// The syllables and hisses, spoken into a buffer `seconds` long with a touch of
// room; `seed` makes the breath and the pitch jitter.
Buffer speak(float seconds, std::span<const Syllable> syllables, std::span<const Hiss> hisses,
             std::uint32_t seed);

}  // namespace art::synth
