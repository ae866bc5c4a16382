/*
 * Synthesises speech by passing a sawtooth with a little noise through three band-pass filters
 * whose centres follow a path of vowel shapes. `speak` owns the buffer and one noise source; it
 * adds the syllables, then the hisses, and applies reverb to the sum. All parts are mixed by
 * addition, so they may overlap, and whatever runs past the buffer's end is cut.
 */
#include "art/sounds/voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {

namespace {

// The table below is indexed by the numeric value of `Vowel`, so its rows must keep the order of
// that enum.
struct VowelShape {
  float f1, f2, f3;  // formant centres in Hz
  float g2, g3;      // levels of the upper formants relative to the first
  float loudness;
};

// Loudness evens out how much each shape lets through, leaving open vowels
// loudest and the hums and glides quiet, as in speech.
constexpr std::array<VowelShape, 13> kVowels{{
    {750, 1200, 2500, 0.55f, 0.3f, 0.96f},   // ah
    {290, 2250, 2950, 0.35f, 0.3f, 0.5f},    // ee
    {400, 1950, 2600, 0.4f, 0.3f, 0.46f},    // ih
    {320, 800, 2300, 0.35f, 0.12f, 0.48f},   // oo
    {620, 1180, 2400, 0.5f, 0.25f, 1.14f},   // uh
    {600, 900, 2450, 0.5f, 0.2f, 0.91f},     // aw
    {550, 1800, 2500, 0.45f, 0.3f, 0.64f},   // eh
    {480, 1350, 1650, 0.5f, 0.35f, 0.88f},   // er
    {480, 880, 2400, 0.45f, 0.2f, 0.96f},    // oh
    {260, 1050, 2300, 0.05f, 0.02f, 0.19f},  // mm
    {280, 1700, 2600, 0.07f, 0.04f, 0.22f},  // nn
    {380, 1050, 2700, 0.3f, 0.2f, 0.26f},    // ll
    {300, 650, 2250, 0.25f, 0.1f, 0.37f},    // ww
}};

VowelShape mix(const VowelShape& a, const VowelShape& b, float x) {
  return {lerp(a.f1, b.f1, x), lerp(a.f2, b.f2, x), lerp(a.f3, b.f3, x),
          lerp(a.g2, b.g2, x), lerp(a.g3, b.g3, x), lerp(a.loudness, b.loudness, x)};
}

// Needs a path that is not empty and whose `at` values rise. Before the first target and after the
// last the end shapes hold; between two, the blend is eased. With kOh at 0.35 and kNn at 0.5, x =
// 0.425 lies halfway, giving f1 = 380 Hz from 480 and 280.
VowelShape shapeAt(std::span<const Target> path, float x) {
  const auto shape = [](Vowel v) { return kVowels[static_cast<std::size_t>(v)]; };
  if (x <= path.front().at) return shape(path.front().vowel);
  for (std::size_t k = 1; k < path.size(); ++k) {
    if (x <= path[k].at) {
      // The floor keeps the division sound when two targets lie almost on top of each other.
      const float span = std::max(1e-4f, path[k].at - path[k - 1].at);
      return mix(shape(path[k - 1].vowel), shape(path[k].vowel),
                 smoothstep((x - path[k - 1].at) / span));
    }
  }
  return shape(path.back().vowel);
}

void addSyllable(Buffer& out, const Syllable& syllable, Noise& noise) {
  const std::size_t begin = samplesFor(syllable.at);
  // The empty path has to be refused here, since `shapeAt` reads its first element unchecked.
  if (begin >= out.size() || syllable.path.empty()) return;
  const std::size_t count = std::min(out.size() - begin, samplesFor(syllable.seconds));
  const SineTable& sin = sine();
  constexpr float kFormantScale = 1.08f;  // a lighter, friendlier voice
  Saw glottis;
  OnePole tilt(syllable.tiltHz);
  std::array<BandPass, 3> formants;
  Phase vibrato;
  VowelShape shape = shapeAt(syllable.path, 0.0f);
  float hz = syllable.hzFrom;
  float jitter = 0.0f;
  const float length = syllable.seconds;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsAt(i);
    // Shape, filters and pitch are refreshed once in 32 samples, as retuning and `pow` are too
    // costly for each one. The first pass sets them before any sample is made.
    if (i % 32 == 0) {
      const float x = t / length;
      shape = shapeAt(syllable.path, x);
      formants[0].tune(shape.f1 * kFormantScale, 80.0f);
      formants[1].tune(shape.f2 * kFormantScale, 110.0f);
      formants[2].tune(shape.f3 * kFormantScale, 160.0f);
      // The glide is even in musical interval rather than in Hz: from 150 to 175 Hz the midpoint
      // is about 162, the geometric mean. Both pitches must therefore be above zero.
      hz = syllable.hzFrom * std::pow(syllable.hzTo / syllable.hzFrom, smoothstep(x));
      // Moves 30% of the way to a new random value each time, so the pitch wanders instead of
      // jumping.
      jitter += 0.3f * (0.006f * noise.next() - jitter);
    }
    const float pitch = hz * (1.0f + jitter + syllable.vibrato * sin(vibrato.advance(5.5f)));
    const float source = tilt.low(glottis.next(pitch)) + 0.04f * noise.next();
    const float voiced = formants[0].process(source) + shape.g2 * formants[1].process(source) +
                         shape.g3 * formants[2].process(source);
    // Timed by the syllable's full length, not by the clipped `count`, so a clip that is too short
    // cuts the sound off rather than shortening its fade.
    const float env = gate(t, length, 0.025f, 0.05f) * shape.loudness;
    out[begin + i] += syllable.gain * env * voiced;
  }
}

void addHiss(Buffer& out, const Hiss& hiss, Noise& noise) {
  const std::size_t begin = samplesFor(hiss.at);
  if (begin >= out.size()) return;
  const std::size_t count = std::min(out.size() - begin, samplesFor(hiss.seconds));
  BandPass colour;
  colour.tune(hiss.hz, hiss.bandwidth);
  // Short bursts get a proportional attack: 0.015 s rises in 0.0045 s, while anything from 0.1 s
  // up uses the full 0.03 s.
  const float rise = std::min(0.03f, 0.3f * hiss.seconds);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsAt(i);
    out[begin + i] +=
        hiss.gain * gate(t, hiss.seconds, rise, 0.6f * hiss.seconds) * colour.process(noise.next());
  }
}

}  // namespace

Buffer speak(float seconds, std::span<const Syllable> syllables, std::span<const Hiss> hisses,
             std::uint32_t seed) {
  Buffer out(samplesFor(seconds));
  // One noise stream serves all parts in turn, so adding or lengthening a syllable also changes
  // the noise in everything after it; the same input and seed repeat the same draws.
  Noise noise(seed);
  for (const Syllable& syllable : syllables) addSyllable(out, syllable, noise);
  for (const Hiss& hiss : hisses) addHiss(out, hiss, noise);
  addReverb(out, 0.12f, 0.7f);
  return out;
}

}  // namespace art::synth
