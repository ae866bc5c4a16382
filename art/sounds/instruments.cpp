/*
 * Synthesises notes sample by sample and adds them to what the caller's buffer already holds, so
 * sounds layer and a note that runs past the end is cut there. Horns and reed phrases are mixed in
 * during the call. Strings and struck modes are first queued, with excitation, filter coefficients
 * and lengths worked out at that moment, and reach a buffer only on render. Noise is drawn from
 * the generator the caller passes in, so the order of calls decides which random values each note
 * receives.
 */
#include "art/sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art::synth {

namespace {

// Fills one loop of the string with filtered noise, scaled to a peak of 1 so that loudness is left
// to the pluck's gain. Brightness enters squared: 0.5 gives the filter 2550, 1 gives it 9300.
Buffer pluckExcitation(std::size_t length, const Pluck& pluck, Noise& noise) {
  Buffer burst(length);
  OnePole soften(300.0f + 9000.0f * pluck.brightness * pluck.brightness);
  for (float& x : burst) x = soften.low(noise.next());
  // Plucking away from the end cancels the harmonics with a node there; the
  // difference also leaves the string without any offset to hum at DC.
  const auto offset = std::max<std::size_t>(
      1, static_cast<std::size_t>(pluck.position * static_cast<float>(length)));
  Buffer shaped(length);
  // Starting just above zero keeps the division below defined even for a silent burst.
  float peak = 1e-6f;
  for (std::size_t i = 0; i < length; ++i) {
    // The burst is treated as a ring, and adding length first keeps the unsigned index from
    // wrapping. With length 100 and position 0.25 the offset is 25, so sample 10 subtracts sample
    // 85.
    shaped[i] = burst[i] - burst[(i + length - offset) % length];
    peak = std::max(peak, std::abs(shaped[i]));
  }
  for (float& x : shaped) x /= peak;
  return shaped;
}

// Short ramps at both ends of a note so neither end clicks.
class NoteEdges {
 public:
  // The added ones keep both divisors above zero, even for an empty note. A note shorter than the
  // release ramp fades from its first sample, with the attack multiplied on top. Callers must keep
  // i below count, since count_ - i is unsigned.
  explicit NoteEdges(std::size_t count)
      : count_(count),
        attack_(samplesFor(0.0008f) + 1),
        release_(std::min(count, samplesFor(0.03f)) + 1) {}
  float at(std::size_t i) const {
    float level = 1.0f;
    if (i < attack_) level *= static_cast<float>(i) / static_cast<float>(attack_);
    if (count_ - i < release_)
      level *= static_cast<float>(count_ - i) / static_cast<float>(release_);
    return level;
  }

 private:
  std::size_t count_, attack_, release_;
};

// Renders many independent voices in one pass over the samples. Each voice
// is a short feedback loop that would leave the processor waiting on itself;
// side by side, their loops overlap. A voice has `start` and `count` (in
// samples) and `next(i)`, its i-th sample.
template <class Voice>
float sampleOf(Voice& voice, std::size_t i) {
  // Callers pass only voices that have started, so the subtraction cannot wrap. A voice that has
  // ended gives silence and its state is left alone.
  const std::size_t local = i - voice.start;
  return local < voice.count ? voice.next(local) : 0.0f;
}

// Sorting by start lets a window [first, last) slide over the voices. Only its front is trimmed:
// with voices at 0 lasting 100 and at 10 lasting 20, sample 40 still visits the second, which
// returns 0. Every sample index is visited in turn because each voice's feedback depends on its
// previous outputs.
template <class Voice>
void renderTogether(Buffer& out, std::vector<Voice>& voices) {
  if (voices.empty()) return;
  std::stable_sort(voices.begin(), voices.end(),
                   [](const Voice& a, const Voice& b) { return a.start < b.start; });
  std::size_t end = 0;
  for (const Voice& voice : voices) end = std::max(end, voice.start + voice.count);
  end = std::min(end, out.size());
  std::size_t first = 0;  // voices before this one have all finished
  std::size_t last = 0;   // voices from this one on have not started
  for (std::size_t i = voices.front().start; i < end; ++i) {
    while (last < voices.size() && voices[last].start <= i) ++last;
    while (first < last && voices[first].start + voices[first].count <= i) ++first;
    // Two running sums, so the additions do not queue up behind each other.
    float even = 0.0f;
    float odd = 0.0f;
    std::size_t v = first;
    for (; v + 1 < last; v += 2) {
      even += sampleOf(voices[v], i);
      odd += sampleOf(voices[v + 1], i);
    }
    // With an odd number of voices in the window, the last one has no pair.
    if (v < last) even += sampleOf(voices[v], i);
    out[i] += even + odd;
  }
}

// D major pentatonic above D6: the sparkle notes of the happy sounds.
float sparkleNote(int index) {
  // The index must not be negative. Index 7 is one octave up plus step 4, so 86 + 12 + 4 = 102.
  constexpr std::array<int, 5> kSteps{0, 2, 4, 7, 9};
  return 86.0f + static_cast<float>(12 * (index / 5) + kSteps[index % 5]);
}

// Five harmonics from one sine and one cosine look-up (Chebyshev recursion).
float reedTimbre(const SineTable& sin, Cycle phase) {
  // Each harmonic follows from the two before it: sin(nx) = 2cos(x)sin((n-1)x) - sin((n-2)x).
  const float s1 = sin(phase);
  const float twoCos = 2.0f * sin(phase + kQuarterCycle);
  const float s2 = twoCos * s1;
  const float s3 = twoCos * s2 - s1;
  const float s4 = twoCos * s3 - s2;
  const float s5 = twoCos * s4 - s3;
  return s1 + 0.35f * s2 + 0.22f * s3 + 0.1f * s4 + 0.05f * s5;
}

// Each string works on a local copy, which the compiler keeps in registers.
void renderOne(float* target, std::size_t count, float gain, String string) {
  const NoteEdges edges(count);
  for (std::size_t i = 0; i < count; ++i) target[i] += gain * edges.at(i) * string.step();
}

// The second string's envelope is shorter by the lag, so both strings fade out on the same sample.
// If the note is no longer than the lag, only the first string sounds.
void renderPair(float* target, std::size_t count, float gain, String first, String second) {
  const std::size_t lag = std::min(count, samplesFor(0.004f));
  const NoteEdges edges(count);
  const NoteEdges partnerEdges(count - lag);
  for (std::size_t i = 0; i < lag; ++i) target[i] += gain * edges.at(i) * first.step();
  for (std::size_t i = lag; i < count; ++i) {
    target[i] +=
        gain * (edges.at(i) * first.step() + 0.5f * partnerEdges.at(i - lag) * second.step());
  }
}

}  // namespace

// The values are matched to Pluck's fields by position: after gain come brightness, sustain and
// pluck position.
Pluck harp(float note, float seconds, float gain) {
  return {midiHz(note), seconds, gain, 0.45f, 2.2f, 0.28f};
}

String::String(const Pluck& pluck, Noise& noise) {
  // Loss per trip round the string; the averaging weight is chosen so that
  // high strings are not damped faster than `sustain` by the filter alone.
  const float w = kTwoPi * pluck.hz / kRate;
  // A string makes hz * sustain trips in its sustain time, and the loss multiplied over them must
  // reach 0.001, which is -60 dB. At 440 Hz and 2 s that is 880 trips of about 0.9922 each.
  const float loss = std::pow(0.001f, 1.0f / (pluck.hz * pluck.sustain));
  // The averaging filter's power gain at the fundamental is 1 - q(1 - cos w), so this q makes the
  // filter alone supply the loss. Low strings hit the 0.5 limit, a plain two-point average, and
  // rho_ supplies the rest. The cap on rho_ keeps the loop gain below 1, so the string must die
  // away.
  const float q = std::clamp((1.0f - loss * loss) / (1.0f - std::cos(w)), 0.0f, 0.5f);
  weight_ = 0.5f * (1.0f - std::sqrt(1.0f - 2.0f * q));
  const float filterGain = std::sqrt(1.0f - q * (1.0f - std::cos(w)));
  rho_ = std::min(0.99995f, loss / filterGain);
  // The loop's length in whole samples; an all-pass supplies the fraction.
  const float loopDelay = kRate / pluck.hz - weight_;
  // Taking off 0.1 before rounding down keeps the fraction between about 0.1 and 1.1 for normal
  // loops, as a fraction of 0 would put the all-pass pole on the unit circle. A delay of 100.05
  // becomes 99 samples plus 1.05.
  const auto length = static_cast<std::size_t>(std::max(2.0f, std::floor(loopDelay - 0.1f)));
  const float frac = loopDelay - static_cast<float>(length);
  tuner_ = (1.0f - frac) / (1.0f + frac);
  line_ = pluckExcitation(length, pluck, noise);
}

// The partner draws its own noise after the main string. A detune of 0.1 semitone turns 440 Hz
// into about 442.5 Hz, a slow beat.
void Strings::course(float at, const Pluck& pluck, float detuneSemitones, Noise& noise) {
  Pluck partner = pluck;
  partner.hz *= std::exp2(detuneSemitones / 12.0f);
  add(at, pluck, &partner, noise);
}

void Strings::render(Buffer& out) {
  for (Voice& voice : voices_) {
    if (voice.start >= out.size()) continue;
    const std::size_t count = std::min(voice.count, out.size() - voice.start);
    float* target = out.data() + voice.start;
    if (voice.partner.has_value()) {
      renderPair(target, count, voice.gain, std::move(voice.string), std::move(*voice.partner));
    } else {
      renderOne(target, count, voice.gain, std::move(voice.string));
    }
  }
  // The strings were moved out above, so these voices must not be rendered again.
  voices_.clear();
}

void Strings::add(float at, const Pluck& pluck, const Pluck* partner, Noise& noise) {
  const std::size_t begin = samplesFor(at);
  // This check must come before the String is built, which divides by hz, and before limit_ -
  // begin, which is unsigned. A skipped note draws no noise.
  if (begin >= limit_ || pluck.hz <= 0.0f) return;
  const std::size_t count = std::min(samplesFor(pluck.seconds), limit_ - begin);
  voices_.push_back({begin, count, pluck.gain, String(pluck, noise), std::nullopt});
  if (partner != nullptr) voices_.back().partner.emplace(*partner, noise);
}

void ModeBank::strike(float at, std::span<const Resonance> modes, float malletSeconds) {
  const std::size_t begin = samplesFor(at);
  if (begin >= limit_) return;
  const Buffer mallet = malletShape(malletSeconds);
  Group* group = nullptr;
  // Starting at a full lane count opens the first group only when a usable mode turns up. Six
  // usable modes fill one group and half of another, whose spare lanes stay at zero and silent.
  std::size_t lane = 4;
  for (const Resonance& mode : modes) {
    if (mode.hz <= 0.0f || mode.hz >= 0.45f * kRate) continue;
    if (lane == 4) {
      groups_.push_back({begin, 0, mallet, {}, {}, {}, {}, {}});
      group = &groups_.back();
      lane = 0;
    }
    const float w = kTwoPi * mode.hz / kRate;
    // r shrinks the ringing to 1/e after decay seconds. Scaling the gain by sin(w) cancels the
    // resonator's own 1/sin(w), so amp sets the level at any pitch.
    const float r = std::exp(-1.0f / (mode.decay * kRate));
    group->a1[lane] = 2.0f * r * std::cos(w);
    group->a2[lane] = -r * r;
    group->gain[lane] = mode.amp * std::sin(w);
    // The group lasts as long as its longest mode needs: five decays, down to about 0.7% of the
    // start.
    group->count = std::max(group->count, std::min(limit_ - begin, samplesFor(5.0f * mode.decay)));
    ++lane;
  }
}

void ModeBank::strike(float at, float hz, std::span<const Partial> partials, float gain,
                      float malletSeconds) {
  std::vector<Resonance> modes;
  for (const Partial& p : partials) modes.push_back({hz * p.ratio, p.decay, gain * p.amp});
  strike(at, modes, malletSeconds);
}

void ModeBank::render(Buffer& out) { renderTogether(out, groups_); }

// Builds a raised-cosine push whose samples sum to 1, so a longer contact dulls high modes without
// adding strength to low ones. Four samples give about 0.07, 0.43, 0.43, 0.07.
Buffer ModeBank::malletShape(float seconds) {
  const std::size_t contact = std::max<std::size_t>(1, samplesFor(seconds));
  Buffer shape(contact, 1.0f);
  if (contact == 1) return shape;
  float sum = 0.0f;
  for (std::size_t i = 0; i < contact; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(contact);
    shape[i] = 0.5f - 0.5f * std::cos(kTwoPi * x);
    sum += shape[i];
  }
  for (float& v : shape) v /= sum;
  return shape;
}

void addStruck(Buffer& out, float at, float hz, std::span<const Partial> partials, float gain,
               float malletSeconds) {
  ModeBank bank(secondsAt(out.size()));
  bank.strike(at, hz, partials, gain, malletSeconds);
  bank.render(out);
}

void addSparkles(Buffer& out, float from, float to, int count, float gain, bool rising,
                 Noise& noise) {
  std::array<Buffer, 12> glints;  // each note rendered once, then mixed in copies
  for (int k = 0; k < count; ++k) {
    const float place =
        rising ? (static_cast<float>(k) + 0.5f * noise.unit()) / count : noise.unit();
    // Rising runs spread k over indices 0 to 11, the twelve slots of glints: of 8 notes, k = 3
    // gives 33 / 7 = 4. The max avoids dividing by zero for a single note.
    const int index =
        rising ? k * 11 / std::max(1, count - 1) : static_cast<int>(noise.unit() * 10.0f);
    const float fadeOut = rising ? 1.0f : 1.0f - 0.6f * place;
    Buffer& glint = glints[static_cast<std::size_t>(index)];
    if (glint.empty()) {
      constexpr float kGlintSeconds = 0.6f;
      glint.resize(samplesFor(kGlintSeconds));
      addStruck(glint, 0.0f, midiHz(sparkleNote(index)), kGlint, 1.0f);
      for (std::size_t i = 0; i < glint.size(); ++i) {
        // Fades the last 0.05 s so the cut at the end of the glint does not click.
        glint[i] *= smoothstep(secondsAt(glint.size() - i) / 0.05f);
      }
    }
    addHit(out, lerp(from, to, place), glint, gain * fadeOut * (0.55f + 0.45f * noise.unit()));
  }
}

void addHorns(Buffer& out, const Horn& horn, std::span<const float> notes) {
  constexpr std::size_t kMaxNotes = 4;
  const std::size_t begin = samplesFor(horn.at);
  if (begin >= out.size() || notes.empty()) return;
  constexpr float kRelease = 0.15f;
  const std::size_t count = std::min(out.size() - begin, samplesFor(horn.seconds + kRelease));
  // Notes beyond the fourth are ignored, which keeps the fixed arrays in bounds.
  const std::size_t voices = 2 * std::min(kMaxNotes, notes.size());
  std::array<Saw, 2 * kMaxNotes> saws;
  std::array<float, 2 * kMaxNotes> rates{};
  for (std::size_t v = 0; v < voices; ++v) {
    saws[v] = Saw(0.13f * static_cast<float>(v));
    // Neighbouring voices share a note, tuned 0.25% up and down: 440 Hz becomes 441.1 and 438.9.
    rates[v] = midiHz(notes[v / 2]) * (v % 2 == 0 ? 1.0025f : 0.9975f);
  }
  const float reference = midiHz(notes[0]);
  const SineTable& sin = sine();
  Svf filter;
  Phase vibrato;
  Decay scoop(0.03f);
  float amp = 0.0f;
  float depth = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsAt(i);
    if (i % 16 == 0) {
      // The envelope is refreshed every 16 samples and the filter every 32, so each retuning uses
      // a fresh amp.
      amp = smoothstep(t / 0.04f) * (1.0f - smoothstep((t - horn.seconds) / kRelease));
      depth = 0.004f * smoothstep((t - 0.25f) / 0.3f);
    }
    const float bend = (1.0f - 0.025f * scoop.next()) * (1.0f + depth * sin(vibrato.advance(5.5f)));
    if (i % 32 == 0) {
      const float brightness = 0.6f + 0.4f * std::exp(-t / 0.25f);
      // The cutoff follows the first note, from twice its pitch at silence towards 5.6 times once
      // the attack's extra brightness has faded.
      filter.tune(reference * bend * (2.0f + 6.0f * brightness * amp), 0.8f);
    }
    float tone = 0.0f;
    for (std::size_t v = 0; v < voices; ++v) tone += saws[v].next(rates[v] * bend);
    out[begin + i] += 0.5f * horn.gain * amp * filter.low(tone);
  }
}

// Made at half rate and interpolated up: its top harmonic stays below 7 kHz.
void addReedPhrase(Buffer& out, std::span<const Tone> tones, float gain, Noise& noise) {
  if (tones.empty()) return;
  constexpr std::size_t kStep = 2;
  constexpr float kFaster = static_cast<float>(kStep);  // frequencies as seen at the low rate
  const std::size_t begin = samplesFor(tones.front().at);
  // The extra 0.3 s is ten times the level's 0.03 s time constant, enough for the last tone to
  // fade.
  const std::size_t stop = samplesFor(tones.back().at + tones.back().seconds + 0.3f);
  if (begin >= stop) return;
  const auto perStep = [](float seconds) { return 1.0f - std::exp(-kFaster / (seconds * kRate)); };
  constexpr std::size_t kPitchEvery = 8;
  // The glide is updated once per 8 slow steps, so its coefficient covers 16 output samples.
  const float glide = 1.0f - std::exp(-kFaster * kPitchEvery / (0.018f * kRate));
  const float follow = perStep(0.03f);
  const float recover = perStep(0.02f);
  const float chiffFall = 1.0f - perStep(0.03f);
  const SineTable& sin = sine();
  BandPass breathColour;
  breathColour.tune(kFaster * 1800.0f, kFaster * 1600.0f);
  Phase phase;
  Phase vibrato;
  std::size_t current = 0;
  float hz = tones.front().hz;
  float level = 0.0f;
  float accent = 0.78f;
  float chiff = 0.12f;
  float pitch = kFaster * hz;
  Buffer slow((stop - begin) / kStep + 2);
  for (std::size_t k = 0; k < slow.size(); ++k) {
    const float t = secondsAt(begin + k * kStep);
    // Tones must be in order of time, as the phrase moves on by at most one tone per step. A
    // slurred tone keeps the running accent and chiff.
    if (current + 1 < tones.size() && t >= tones[current + 1].at) {
      ++current;
      if (!tones[current].slur) {
        accent = 0.78f;
        chiff = 0.12f;
      }
    }
    const Tone& tone = tones[current];
    const float sinceOnset = t - tone.at;
    if (k % kPitchEvery == 0) {
      // Glide and vibrato are slow: the pitch is worked out every few samples.
      hz += glide * (tone.hz - hz);
      const float depth = 0.006f * smoothstep((sinceOnset - 0.18f) / 0.25f);
      pitch = kFaster * hz * (1.0f + depth * sin(vibrato.advance(kPitchEvery * kFaster * 5.2f)));
    }
    // The level chases 1 while the tone lasts and 0 after it, so a short gap only dips the breath
    // instead of restarting it.
    level += follow * ((sinceOnset < tone.seconds ? 1.0f : 0.0f) - level);
    accent += recover * (1.0f - accent);
    chiff *= chiffFall;
    const float breath = breathColour.process(noise.next()) * (0.07f + chiff);
    slow[k] = gain * level * accent * (0.55f * reedTimbre(sin, phase.advance(pitch)) + breath);
  }
  addUpsampled<kStep>(out, begin, slow);
}

}  // namespace art::synth
