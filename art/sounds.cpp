#include "art/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <utility>

namespace art {

namespace {

// ---------------------------------------------------------------------------
// Building blocks. Everything works on float buffers at the game's sample rate
// and is normalised to 16-bit only at the very end.

using Buffer = std::vector<float>;

constexpr float kRate = static_cast<float>(platform::kSampleRate);
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// Multiplying by this instead of dividing by the rate keeps divisions out of
// the per-sample loops (the compiler may not make that swap by itself).
constexpr float kSecondsPerSample = 1.0f / kRate;

float secondsAt(std::size_t sample) { return static_cast<float>(sample) * kSecondsPerSample; }

std::size_t samplesFor(float seconds) {
  return seconds <= 0.0f ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5f);
}

float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float smoothstep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

float lerp(float a, float b, float x) { return a + (b - a) * x; }

// Rises over `attack`, holds, and falls over `release` before `length` ends.
float gate(float t, float length, float attack, float release) {
  return smoothstep(t / attack) * smoothstep((length - t) / release);
}

// Four running maxima side by side, so the scan is not one long chain.
float peakOf(const Buffer& samples) {
  float peaks[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const std::size_t whole = samples.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) {
    for (std::size_t k = 0; k < 4; ++k) peaks[k] = std::max(peaks[k], std::abs(samples[i + k]));
  }
  for (std::size_t i = whole; i < samples.size(); ++i) {
    peaks[0] = std::max(peaks[0], std::abs(samples[i]));
  }
  return std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
}

void normalise(Buffer& samples, float peak) {
  const float found = peakOf(samples);
  if (found <= 0.0f) return;
  for (float& x : samples) x *= peak / found;
}

// Rounds off peaks above `threshold` (of full scale 1) smoothly, so a few
// sharp pluck attacks do not decide how loud a whole mix can be.
void softLimit(Buffer& samples, float threshold) {
  const float peak = peakOf(samples);
  if (peak <= 0.0f) return;
  const float scale = 1.0f / peak;
  const float room = 1.0f - threshold;
  for (float& x : samples) {
    x *= scale;
    const float size = std::abs(x);
    if (size <= threshold) continue;
    const float limited = threshold + room * std::tanh((size - threshold) / room);
    x = x < 0.0f ? -limited : limited;
  }
}

// Mixes a finished sound into `out`, e.g. one pre-rendered drum stroke.
void addHit(Buffer& out, float at, const Buffer& hit, float gain) {
  const std::size_t begin = samplesFor(at);
  if (begin >= out.size()) return;
  const std::size_t count = std::min(out.size() - begin, hit.size());
  for (std::size_t i = 0; i < count; ++i) out[begin + i] += gain * hit[i];
}

// Adds a signal made at 1/kStep of the rate, interpolated back up. Dark
// parts (the drone, the reed) are made this way to save start-up time.
template <std::size_t kStep>
void addUpsampled(Buffer& out, std::size_t begin, const Buffer& slow) {
  if (slow.size() < 2 || begin >= out.size()) return;
  const std::size_t count = std::min(out.size() - begin, (slow.size() - 1) * kStep);
  constexpr float kScale = 1.0f / static_cast<float>(kStep);
  float* target = out.data() + begin;
  const std::size_t whole = count / kStep;
  for (std::size_t k = 0; k < whole; ++k) {
    const float from = slow[k];
    const float slope = (slow[k + 1] - from) * kScale;
    for (std::size_t j = 0; j < kStep; ++j) target[j] += from + slope * static_cast<float>(j);
    target += kStep;
  }
  for (std::size_t j = 0; j < count - whole * kStep; ++j) target[j] += slow[whole];
}

// Fixed-seed white noise, so every start-up makes identical sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float next() {  // uniform in [-1, 1]
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }
  float unit() { return 0.5f * next() + 0.5f; }  // uniform in [0, 1]

 private:
  std::uint32_t state_;
};

// A phase as a 32-bit fraction of a cycle: it wraps by itself, stays exact
// in long sounds and indexes the sine table without float conversions.
using Cycle = std::uint32_t;
constexpr float kCycleScale = 4294967296.0f;  // 2^32 steps per cycle

constexpr Cycle cycleOf(float fraction) {
  return static_cast<Cycle>(static_cast<std::int64_t>(fraction * kCycleScale));
}
constexpr Cycle kQuarterCycle = Cycle{1} << 30;

// Sine by table: std::sin per sample would eat most of the start-up budget.
class SineTable {
 public:
  static constexpr int kBits = 11;
  static constexpr int kSize = 1 << kBits;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) {
      values_[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kSize));
    }
  }
  float operator()(Cycle phase) const {
    constexpr int kFracBits = 32 - kBits;
    const Cycle i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((Cycle{1} << kFracBits) - 1)) *
                       (1.0f / static_cast<float>(Cycle{1} << kFracBits));
    return values_[i] + frac * (values_[i + 1] - values_[i]);
  }

 private:
  std::array<float, kSize + 1> values_{};
};

const SineTable& sine() {
  static const SineTable table;
  return table;
}

class Phase {
 public:
  explicit Phase(float start = 0.0f) : value_(cycleOf(start - std::floor(start))) {}
  Cycle advance(float hz) {
    const Cycle now = value_;
    value_ += static_cast<Cycle>(static_cast<std::int32_t>(hz * (kCycleScale / kRate)));
    return now;
  }

 private:
  Cycle value_;
};

// One vibrating mode of a struck body: a two-pole resonator whose response to
// a unit impulse is a sine of amplitude 1 that falls to 1/e after `decay`.
class Mode {
 public:
  Mode(float hz, float decay) {
    const float w = kTwoPi * hz / kRate;
    const float r = std::exp(-1.0f / (decay * kRate));
    a1_ = 2.0f * r * std::cos(w);
    a2_ = -r * r;
    gain_ = std::sin(w);
  }
  float process(float in) {
    const float out = a1_ * y1_ + a2_ * y2_ + gain_ * in;
    y2_ = y1_;
    y1_ = out;
    return out;
  }

 private:
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float gain_ = 0.0f;
  float y1_ = 0.0f;
  float y2_ = 0.0f;
};

// Band-pass with 0 dB at its centre; used for formants and noise colour.
class BandPass {
 public:
  void tune(float hz, float bandwidth) {
    hz = std::clamp(hz, 20.0f, 0.45f * kRate);
    const float w = kTwoPi * hz / kRate;
    const float alpha = std::sin(w) * bandwidth / (2.0f * hz);
    const float norm = 1.0f / (1.0f + alpha);
    b0_ = alpha * norm;
    a1_ = -2.0f * std::cos(w) * norm;
    a2_ = (1.0f - alpha) * norm;
  }
  float process(float in) {
    const float out = b0_ * in + z1_;
    z1_ = -a1_ * out + z2_;
    z2_ = -b0_ * in - a2_ * out;
    return out;
  }

 private:
  float b0_ = 0.0f;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float z1_ = 0.0f;
  float z2_ = 0.0f;
};

// State-variable filter (trapezoidal), stable while its cutoff is swept.
class Svf {
 public:
  void tune(float hz, float q) {
    const float g = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
    a1_ = 1.0f / (1.0f + g * (g + 1.0f / q));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float low(float in) {
    step(in);
    return low_;
  }
  float band(float in) {
    step(in);
    return band_;
  }

 private:
  void step(float in) {
    const float v3 = in - ic2_;
    band_ = a1_ * ic1_ + a2_ * v3;
    low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * band_ - ic1_;
    ic2_ = 2.0f * low_ - ic2_;
  }
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
  float band_ = 0.0f;
  float low_ = 0.0f;
};

class OnePole {
 public:
  explicit OnePole(float hz) : a_(1.0f - std::exp(-kTwoPi * hz / kRate)) {}
  float low(float in) {
    state_ += a_ * (in - state_);
    return state_;
  }
  float high(float in) { return in - low(in); }

 private:
  float a_;
  float state_ = 0.0f;
};

// Sawtooth with polyBLEP corners, so high notes do not alias into hiss.
class Saw {
 public:
  explicit Saw(float startPhase = 0.0f) : phase_(startPhase) {}
  float next(float hz) {
    const float dt = hz * kSecondsPerSample;
    const float out = 2.0f * phase_ - 1.0f - blep(phase_, dt);
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
  }

 private:
  static float blep(float t, float dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }
  float phase_;
};

// A small mono room (four damped combs into two all-passes). Gives the
// plucks and horns a temple-hall tail instead of a dry, boxed sound. The tail
// is dark anyway, so it runs at half rate: pairs of samples in, interpolated
// out. All lines share one write index over power-of-two buffers.
void addReverb(Buffer& buffer, float wet, float feedback) {
  constexpr std::size_t kLine = 1024;
  constexpr std::size_t kMask = kLine - 1;
  constexpr std::array<std::size_t, 4> kCombs{558, 594, 638, 678};
  constexpr std::array<std::size_t, 2> kAllpasses{278, 220};
  constexpr float kDamping = 0.35f;
  std::vector<float> lines(6 * kLine, 0.0f);
  float* comb0 = lines.data();
  float* comb1 = comb0 + kLine;
  float* comb2 = comb1 + kLine;
  float* comb3 = comb2 + kLine;
  float* pass0 = comb3 + kLine;
  float* pass1 = pass0 + kLine;
  float store0 = 0.0f, store1 = 0.0f, store2 = 0.0f, store3 = 0.0f;
  const auto comb = [&](float* line, float& store, std::size_t pos, std::size_t delay, float in) {
    const float out = line[(pos - delay) & kMask];
    store = out * (1.0f - kDamping) + store * kDamping;
    line[pos] = in + store * feedback;
    return out;
  };
  const auto allpass = [&](float* line, std::size_t pos, std::size_t delay, float in) {
    const float delayed = line[(pos - delay) & kMask];
    line[pos] = in + delayed * 0.5f;
    return delayed - in;
  };
  std::size_t pos = 0;
  float previous = 0.0f;
  for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
    const float in = 0.04f * (buffer[i] + buffer[i + 1]);
    float sum = comb(comb0, store0, pos, kCombs[0], in) + comb(comb1, store1, pos, kCombs[1], in) +
                comb(comb2, store2, pos, kCombs[2], in) + comb(comb3, store3, pos, kCombs[3], in);
    sum = allpass(pass0, pos, kAllpasses[0], sum);
    sum = allpass(pass1, pos, kAllpasses[1], sum);
    buffer[i] += wet * 0.5f * (previous + sum);
    buffer[i + 1] += wet * sum;
    previous = sum;
    pos = (pos + 1) & kMask;
  }
}

// A decaying level: multiplies by a constant per sample instead of calling exp.
class Decay {
 public:
  explicit Decay(float seconds) : factor_(std::exp(-1.0f / (seconds * kRate))) {}
  float next() {
    const float now = level_;
    level_ *= factor_;
    return now;
  }

 private:
  float factor_;
  float level_ = 1.0f;
};

// ---------------------------------------------------------------------------
// Instruments.

// A plucked string (Karplus-Strong with a fractional-delay tuner).
struct Pluck {
  float hz;
  float seconds;  // how long it sounds before the hand damps it
  float gain = 1.0f;
  float brightness = 0.5f;  // 0: soft finger, 1: hard plectrum
  float sustain = 2.0f;     // seconds for the fundamental to fall by 60 dB
  float position = 0.2f;    // where along the string it is plucked (0..0.5)
};

Buffer pluckExcitation(std::size_t length, const Pluck& pluck, Noise& noise) {
  Buffer burst(length);
  OnePole soften(300.0f + 9000.0f * pluck.brightness * pluck.brightness);
  for (float& x : burst) x = soften.low(noise.next());
  // Plucking away from the end cancels the harmonics with a node there; the
  // difference also leaves the string without any offset to hum at DC.
  const auto offset = std::max<std::size_t>(
      1, static_cast<std::size_t>(pluck.position * static_cast<float>(length)));
  Buffer shaped(length);
  float peak = 1e-6f;
  for (std::size_t i = 0; i < length; ++i) {
    shaped[i] = burst[i] - burst[(i + length - offset) % length];
    peak = std::max(peak, std::abs(shaped[i]));
  }
  for (float& x : shaped) x /= peak;
  return shaped;
}

// One string while it rings.
class String {
 public:
  String(const Pluck& pluck, Noise& noise) {
    // Loss per trip round the string; the averaging weight is chosen so that
    // high strings are not damped faster than `sustain` by the filter alone.
    const float w = kTwoPi * pluck.hz / kRate;
    const float loss = std::pow(0.001f, 1.0f / (pluck.hz * pluck.sustain));
    const float q = std::clamp((1.0f - loss * loss) / (1.0f - std::cos(w)), 0.0f, 0.5f);
    weight_ = 0.5f * (1.0f - std::sqrt(1.0f - 2.0f * q));
    const float filterGain = std::sqrt(1.0f - q * (1.0f - std::cos(w)));
    rho_ = std::min(0.99995f, loss / filterGain);
    // The loop's length in whole samples; an all-pass supplies the fraction.
    const float loopDelay = kRate / pluck.hz - weight_;
    const auto length = static_cast<std::size_t>(std::max(2.0f, std::floor(loopDelay - 0.1f)));
    const float frac = loopDelay - static_cast<float>(length);
    tuner_ = (1.0f - frac) / (1.0f + frac);
    line_ = pluckExcitation(length, pluck, noise);
  }
  float step() {
    const float x = line_[pos_];
    // Only the last multiply-subtract waits on the previous output.
    const float y = (tuner_ * x + tunerIn_) - tuner_ * tunerOut_;
    tunerIn_ = x;
    tunerOut_ = y;
    line_[pos_] = rho_ * ((1.0f - weight_) * y + weight_ * previous_);
    previous_ = y;
    if (++pos_ == line_.size()) pos_ = 0;
    return y;
  }

 private:
  Buffer line_;
  std::size_t pos_ = 0;
  float weight_ = 0.5f;
  float rho_ = 1.0f;
  float tuner_ = 0.0f;
  float tunerIn_ = 0.0f;
  float tunerOut_ = 0.0f;
  float previous_ = 0.0f;
};

// Short ramps at both ends of a note so neither end clicks.
class NoteEdges {
 public:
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
  const std::size_t local = i - voice.start;
  return local < voice.count ? voice.next(local) : 0.0f;
}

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
    if (v < last) even += sampleOf(voices[v], i);
    out[i] += even + odd;
  }
}

// Plucked strings, collected and then rendered one after another, each in
// a tight loop of its own.
class Strings {
 public:
  explicit Strings(float seconds) : limit_(samplesFor(seconds)) {}
  void pluck(float at, const Pluck& pluck, Noise& noise) { add(at, pluck, nullptr, noise); }
  // A course of two strings tuned a hair apart, the second struck a moment
  // later at half the strength: the chorus of an oud or a lute.
  void course(float at, const Pluck& pluck, float detuneSemitones, Noise& noise) {
    Pluck partner = pluck;
    partner.hz *= std::exp2(detuneSemitones / 12.0f);
    add(at, pluck, &partner, noise);
  }
  void render(Buffer& out) {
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
    voices_.clear();
  }

 private:
  struct Voice {
    std::size_t start;
    std::size_t count;
    float gain;
    String string;
    std::optional<String> partner;
  };
  void add(float at, const Pluck& pluck, const Pluck* partner, Noise& noise) {
    const std::size_t begin = samplesFor(at);
    if (begin >= limit_ || pluck.hz <= 0.0f) return;
    const std::size_t count = std::min(samplesFor(pluck.seconds), limit_ - begin);
    voices_.push_back({begin, count, pluck.gain, String(pluck, noise), std::nullopt});
    if (partner != nullptr) voices_.back().partner.emplace(*partner, noise);
  }
  // Each string works on a local copy, which the compiler keeps in registers.
  static void renderOne(float* target, std::size_t count, float gain, String string) {
    const NoteEdges edges(count);
    for (std::size_t i = 0; i < count; ++i) target[i] += gain * edges.at(i) * string.step();
  }
  static void renderPair(float* target, std::size_t count, float gain, String first,
                         String second) {
    const std::size_t lag = std::min(count, samplesFor(0.004f));
    const NoteEdges edges(count);
    const NoteEdges partnerEdges(count - lag);
    for (std::size_t i = 0; i < lag; ++i) target[i] += gain * edges.at(i) * first.step();
    for (std::size_t i = lag; i < count; ++i) {
      target[i] +=
          gain * (edges.at(i) * first.step() + 0.5f * partnerEdges.at(i - lag) * second.step());
    }
  }
  std::size_t limit_;
  std::vector<Voice> voices_;
};

// One partial of a struck body, relative to its fundamental.
struct Partial {
  float ratio;
  float amp;
  float decay;  // seconds to fall to 1/e
};

// One mode to strike: its pitch, how long it rings and how loud.
struct Resonance {
  float hz;
  float decay;  // seconds to fall to 1/e
  float amp;    // may be negative: two modes of one pitch with different
                // decays subtract into a partial that swells, then fades
};

// Struck bodies, collected and then rendered together. Each strike's modes
// run in groups of four laid side by side, which the compiler turns into
// vector arithmetic.
class ModeBank {
 public:
  explicit ModeBank(float seconds) : limit_(samplesFor(seconds)) {}
  // A longer mallet contact is a softer mallet.
  void strike(float at, std::span<const Resonance> modes, float malletSeconds = 0.0f) {
    const std::size_t begin = samplesFor(at);
    if (begin >= limit_) return;
    const Buffer mallet = malletShape(malletSeconds);
    Group* group = nullptr;
    std::size_t lane = 4;
    for (const Resonance& mode : modes) {
      if (mode.hz <= 0.0f || mode.hz >= 0.45f * kRate) continue;
      if (lane == 4) {
        groups_.push_back({begin, 0, mallet, {}, {}, {}, {}, {}});
        group = &groups_.back();
        lane = 0;
      }
      const float w = kTwoPi * mode.hz / kRate;
      const float r = std::exp(-1.0f / (mode.decay * kRate));
      group->a1[lane] = 2.0f * r * std::cos(w);
      group->a2[lane] = -r * r;
      group->gain[lane] = mode.amp * std::sin(w);
      group->count =
          std::max(group->count, std::min(limit_ - begin, samplesFor(5.0f * mode.decay)));
      ++lane;
    }
  }
  void strike(float at, float hz, std::span<const Partial> partials, float gain,
              float malletSeconds = 0.0f) {
    std::vector<Resonance> modes;
    for (const Partial& p : partials) modes.push_back({hz * p.ratio, p.decay, gain * p.amp});
    strike(at, modes, malletSeconds);
  }
  void render(Buffer& out) { renderTogether(out, groups_); }

 private:
  struct Group {
    std::size_t start;
    std::size_t count;
    Buffer mallet;
    float a1[4];
    float a2[4];
    float gain[4];
    float y1[4];
    float y2[4];
    float next(std::size_t i) {
      const float x = i < mallet.size() ? mallet[i] : 0.0f;
      float y[4];
      for (int k = 0; k < 4; ++k) y[k] = a1[k] * y1[k] + (a2[k] * y2[k] + gain[k] * x);
      for (int k = 0; k < 4; ++k) {
        y2[k] = y1[k];
        y1[k] = y[k];
      }
      return (y[0] + y[1]) + (y[2] + y[3]);
    }
  };
  static Buffer malletShape(float seconds) {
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
  std::size_t limit_;
  std::vector<Group> groups_;
};

void addStruck(Buffer& out, float at, float hz, std::span<const Partial> partials, float gain,
               float malletSeconds = 0.0f) {
  ModeBank bank(secondsAt(out.size()));
  bank.strike(at, hz, partials, gain, malletSeconds);
  bank.render(out);
}

constexpr std::array<Partial, 3> kGlint{
    {{1.0f, 1.0f, 0.12f}, {2.76f, 0.4f, 0.05f}, {5.4f, 0.15f, 0.03f}}};

constexpr std::array<Partial, 4> kCelesta{
    {{1.0f, 1.0f, 0.35f}, {2.0f, 0.25f, 0.15f}, {3.0f, 0.12f, 0.08f}, {4.0f, 0.05f, 0.05f}}};

// Tubular-bell partials: inharmonic, the low hum outlasting the strike tone.
constexpr std::array<Partial, 10> kChime{{{0.56f, 0.5f, 1.1f},
                                          {0.92f, 0.45f, 0.9f},
                                          {1.0f, 1.0f, 0.8f},
                                          {1.19f, 0.4f, 0.55f},
                                          {1.71f, 0.35f, 0.4f},
                                          {2.0f, 0.3f, 0.35f},
                                          {2.74f, 0.25f, 0.25f},
                                          {3.0f, 0.2f, 0.2f},
                                          {3.76f, 0.15f, 0.14f},
                                          {4.07f, 0.12f, 0.12f}}};

// D major pentatonic above D6: the sparkle notes of the happy sounds.
float sparkleNote(int index) {
  constexpr std::array<int, 5> kSteps{0, 2, 4, 7, 9};
  return 86.0f + static_cast<float>(12 * (index / 5) + kSteps[index % 5]);
}

// Tiny bell glints scattered over [from, to); `rising` climbs through them.
void addSparkles(Buffer& out, float from, float to, int count, float gain, bool rising,
                 Noise& noise) {
  std::array<Buffer, 12> glints;  // each note rendered once, then mixed in copies
  for (int k = 0; k < count; ++k) {
    const float place =
        rising ? (static_cast<float>(k) + 0.5f * noise.unit()) / count : noise.unit();
    const int index =
        rising ? k * 11 / std::max(1, count - 1) : static_cast<int>(noise.unit() * 10.0f);
    const float fadeOut = rising ? 1.0f : 1.0f - 0.6f * place;
    Buffer& glint = glints[static_cast<std::size_t>(index)];
    if (glint.empty()) {
      constexpr float kGlintSeconds = 0.6f;
      glint.resize(samplesFor(kGlintSeconds));
      addStruck(glint, 0.0f, midiHz(sparkleNote(index)), kGlint, 1.0f);
      for (std::size_t i = 0; i < glint.size(); ++i) {
        glint[i] *= smoothstep(secondsAt(glint.size() - i) / 0.05f);
      }
    }
    addHit(out, lerp(from, to, place), glint, gain * fadeOut * (0.55f + 0.45f * noise.unit()));
  }
}

// Horns: each note is two detuned saws, and the section shares one filter
// that opens on the attack, so a chord swells together like brass players.
struct Horn {
  float at;
  float seconds;
  float gain;  // per note
};

void addHorns(Buffer& out, const Horn& horn, std::span<const float> notes) {
  constexpr std::size_t kMaxNotes = 4;
  const std::size_t begin = samplesFor(horn.at);
  if (begin >= out.size() || notes.empty()) return;
  constexpr float kRelease = 0.15f;
  const std::size_t count = std::min(out.size() - begin, samplesFor(horn.seconds + kRelease));
  const std::size_t voices = 2 * std::min(kMaxNotes, notes.size());
  std::array<Saw, 2 * kMaxNotes> saws;
  std::array<float, 2 * kMaxNotes> rates{};
  for (std::size_t v = 0; v < voices; ++v) {
    saws[v] = Saw(0.13f * static_cast<float>(v));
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
      amp = smoothstep(t / 0.04f) * (1.0f - smoothstep((t - horn.seconds) / kRelease));
      depth = 0.004f * smoothstep((t - 0.25f) / 0.3f);
    }
    const float bend = (1.0f - 0.025f * scoop.next()) * (1.0f + depth * sin(vibrato.advance(5.5f)));
    if (i % 32 == 0) {
      const float brightness = 0.6f + 0.4f * std::exp(-t / 0.25f);
      filter.tune(reference * bend * (2.0f + 6.0f * brightness * amp), 0.8f);
    }
    float tone = 0.0f;
    for (std::size_t v = 0; v < voices; ++v) tone += saws[v].next(rates[v] * bend);
    out[begin + i] += 0.5f * horn.gain * amp * filter.low(tone);
  }
}

// A reed flute (ney-like): a few harmonics, breath noise, glides between
// notes and a vibrato that blooms on long notes.
struct Tone {
  float at;
  float seconds;
  float hz;
  bool slur = false;  // joined to the note before, without a new breath accent
};

// Five harmonics from one sine and one cosine look-up (Chebyshev recursion).
float reedTimbre(const SineTable& sin, Cycle phase) {
  const float s1 = sin(phase);
  const float twoCos = 2.0f * sin(phase + kQuarterCycle);
  const float s2 = twoCos * s1;
  const float s3 = twoCos * s2 - s1;
  const float s4 = twoCos * s3 - s2;
  const float s5 = twoCos * s4 - s3;
  return s1 + 0.35f * s2 + 0.22f * s3 + 0.1f * s4 + 0.05f * s5;
}

// Made at half rate and interpolated up: its top harmonic stays below 7 kHz.
void addReedPhrase(Buffer& out, std::span<const Tone> tones, float gain, Noise& noise) {
  if (tones.empty()) return;
  constexpr std::size_t kStep = 2;
  constexpr float kFaster = static_cast<float>(kStep);  // frequencies as seen at the low rate
  const std::size_t begin = samplesFor(tones.front().at);
  const std::size_t stop = samplesFor(tones.back().at + tones.back().seconds + 0.3f);
  if (begin >= stop) return;
  const auto perStep = [](float seconds) { return 1.0f - std::exp(-kFaster / (seconds * kRate)); };
  constexpr std::size_t kPitchEvery = 8;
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
    level += follow * ((sinceOnset < tone.seconds ? 1.0f : 0.0f) - level);
    accent += recover * (1.0f - accent);
    chiff *= chiffFall;
    const float breath = breathColour.process(noise.next()) * (0.07f + chiff);
    slow[k] = gain * level * accent * (0.55f * reedTimbre(sin, phase.advance(pitch)) + breath);
  }
  addUpsampled<kStep>(out, begin, slow);
}

// ---------------------------------------------------------------------------
// A small formant voice: a sawtooth glottis through three vowel resonances.
// It stands in for the recorded voice lines.

enum class Vowel { kAh, kEe, kIh, kOo, kUh, kAw, kEh, kEr, kOh, kMm, kNn, kLl, kWw };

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

struct Target {
  float at;  // 0..1 across the syllable
  Vowel vowel;
};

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

VowelShape shapeAt(std::span<const Target> path, float x) {
  const auto shape = [](Vowel v) { return kVowels[static_cast<std::size_t>(v)]; };
  if (x <= path.front().at) return shape(path.front().vowel);
  for (std::size_t k = 1; k < path.size(); ++k) {
    if (x <= path[k].at) {
      const float span = std::max(1e-4f, path[k].at - path[k - 1].at);
      return mix(shape(path[k - 1].vowel), shape(path[k].vowel),
                 smoothstep((x - path[k - 1].at) / span));
    }
  }
  return shape(path.back().vowel);
}

void addSyllable(Buffer& out, const Syllable& syllable, Noise& noise) {
  const std::size_t begin = samplesFor(syllable.at);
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
    if (i % 32 == 0) {
      const float x = t / length;
      shape = shapeAt(syllable.path, x);
      formants[0].tune(shape.f1 * kFormantScale, 80.0f);
      formants[1].tune(shape.f2 * kFormantScale, 110.0f);
      formants[2].tune(shape.f3 * kFormantScale, 160.0f);
      hz = syllable.hzFrom * std::pow(syllable.hzTo / syllable.hzFrom, smoothstep(x));
      jitter += 0.3f * (0.006f * noise.next() - jitter);
    }
    const float pitch = hz * (1.0f + jitter + syllable.vibrato * sin(vibrato.advance(5.5f)));
    const float source = tilt.low(glottis.next(pitch)) + 0.04f * noise.next();
    const float voiced = formants[0].process(source) + shape.g2 * formants[1].process(source) +
                         shape.g3 * formants[2].process(source);
    const float env = gate(t, length, 0.025f, 0.05f) * shape.loudness;
    out[begin + i] += syllable.gain * env * voiced;
  }
}

// An unvoiced consonant: a coloured noise burst ("s", "t", "k", a breath).
struct Hiss {
  float at;
  float seconds;
  float hz;
  float bandwidth;
  float gain;
};

void addHiss(Buffer& out, const Hiss& hiss, Noise& noise) {
  const std::size_t begin = samplesFor(hiss.at);
  if (begin >= out.size()) return;
  const std::size_t count = std::min(out.size() - begin, samplesFor(hiss.seconds));
  BandPass colour;
  colour.tune(hiss.hz, hiss.bandwidth);
  const float rise = std::min(0.03f, 0.3f * hiss.seconds);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsAt(i);
    out[begin + i] +=
        hiss.gain * gate(t, hiss.seconds, rise, 0.6f * hiss.seconds) * colour.process(noise.next());
  }
}

Buffer speak(float seconds, std::span<const Syllable> syllables, std::span<const Hiss> hisses,
             std::uint32_t seed) {
  Buffer out(samplesFor(seconds));
  Noise noise(seed);
  for (const Syllable& syllable : syllables) addSyllable(out, syllable, noise);
  for (const Hiss& hiss : hisses) addHiss(out, hiss, noise);
  addReverb(out, 0.12f, 0.7f);
  return out;
}

// ---------------------------------------------------------------------------
// Short effects.

Buffer menuSelect() {
  constexpr std::array<Partial, 4> kTick{
      {{1.0f, 1.0f, 0.008f}, {2.2f, 0.55f, 0.005f}, {3.44f, 0.3f, 0.003f}, {0.5f, 0.35f, 0.01f}}};
  Buffer out(samplesFor(0.04f));
  addStruck(out, 0.0f, 1250.0f, kTick, 1.0f, 0.0008f);
  return out;
}

Buffer ding() {
  constexpr std::array<Partial, 8> kBell{{{0.5f, 0.25f, 0.12f},
                                          {1.0f, 1.0f, 0.1f},
                                          {1.003f, 0.4f, 0.12f},
                                          {2.0f, 0.3f, 0.07f},
                                          {2.76f, 0.45f, 0.05f},
                                          {4.1f, 0.2f, 0.035f},
                                          {5.4f, 0.15f, 0.025f},
                                          {6.8f, 0.08f, 0.018f}}};
  Buffer out(samplesFor(0.36f));
  addStruck(out, 0.0f, 1320.0f, kBell, 1.0f, 0.0004f);
  return out;
}

Buffer dong() {
  // A temple block: low enough to be a miss, high enough for small speakers.
  constexpr std::array<Partial, 5> kKnock{{{1.0f, 1.0f, 0.07f},
                                           {2.4f, 0.5f, 0.04f},
                                           {3.9f, 0.3f, 0.025f},
                                           {6.2f, 0.12f, 0.012f},
                                           {0.5f, 0.25f, 0.05f}}};
  Buffer out(samplesFor(0.25f));
  addStruck(out, 0.0f, 262.0f, kKnock, 1.0f, 0.0012f);
  return out;
}

Pluck harp(float note, float seconds, float gain) {
  return {midiHz(note), seconds, gain, 0.45f, 2.2f, 0.28f};
}

Buffer win() {
  constexpr float kLength = 1.1f;
  Buffer out(samplesFor(kLength));
  Noise noise(11);
  Strings strings(kLength);
  constexpr std::array<float, 5> kRun{62.0f, 74.0f, 78.0f, 81.0f, 86.0f};
  for (std::size_t k = 0; k < kRun.size(); ++k) {
    const float at = 0.085f * static_cast<float>(k);
    strings.pluck(at, harp(kRun[k], kLength - at, k == 0 ? 0.5f : 0.8f), noise);
  }
  constexpr std::array<float, 3> kChord{81.0f, 86.0f, 90.0f};
  for (std::size_t k = 0; k < kChord.size(); ++k) {
    const float at = 0.43f + 0.014f * static_cast<float>(k);
    strings.pluck(at, harp(kChord[k], kLength - at, 0.6f), noise);
  }
  strings.render(out);
  addStruck(out, 0.43f, midiHz(98.0f), kGlint, 0.35f);
  addSparkles(out, 0.45f, 0.9f, 6, 0.15f, false, noise);
  addReverb(out, 0.25f, 0.78f);
  return out;
}

Buffer winJackpot() {
  constexpr float kLength = 2.6f;
  Buffer out(samplesFor(kLength));
  Noise noise(12);
  constexpr std::array<float, 1> kCall{69.0f};
  for (float at : {0.0f, 0.13f, 0.26f}) addHorns(out, {at, 0.09f, 0.45f}, kCall);
  constexpr std::array<float, 4> kChord{62.0f, 69.0f, 74.0f, 78.0f};
  addHorns(out, {0.4f, 1.75f, 0.3f}, kChord);
  constexpr std::array<Partial, 3> kTimpani{
      {{1.0f, 1.0f, 0.5f}, {1.5f, 0.5f, 0.3f}, {1.98f, 0.3f, 0.25f}}};
  addStruck(out, 0.4f, midiHz(38.0f), kTimpani, 0.9f, 0.008f);
  constexpr std::array<float, 7> kRun{74.0f, 78.0f, 81.0f, 86.0f, 90.0f, 93.0f, 98.0f};
  Strings strings(kLength);
  for (std::size_t k = 0; k < kRun.size(); ++k) {
    const float at = 0.4f + 0.06f * static_cast<float>(k);
    strings.pluck(at, harp(kRun[k], kLength - at, 0.35f), noise);
  }
  strings.render(out);
  addSparkles(out, 0.5f, 2.3f, 40, 0.12f, false, noise);
  // A soft cymbal swell under the chord.
  OnePole airy(5000.0f);
  Decay fade(0.8f);
  const std::size_t from = samplesFor(0.4f);
  for (std::size_t i = from; i < out.size(); ++i) {
    const float swell = smoothstep(secondsAt(i - from) / 0.6f) * fade.next();
    out[i] += 0.05f * swell * airy.high(noise.next());
  }
  addReverb(out, 0.3f, 0.8f);
  return out;
}

Buffer lose() {
  const std::array<Syllable, 2> kAww{{
      {0.02f,
       0.3f,
       392.0f,
       380.0f,
       {{0.0f, Vowel::kOo}, {0.35f, Vowel::kAw}, {1.0f, Vowel::kAw}},
       1.0f,
       0.006f,
       700.0f},
      {0.3f,
       0.42f,
       330.0f,
       290.0f,
       {{0.0f, Vowel::kOo}, {0.3f, Vowel::kAw}, {0.8f, Vowel::kAw}, {1.0f, Vowel::kOo}},
       0.95f,
       0.015f,
       700.0f},
  }};
  return speak(0.75f, kAww, {}, 13);
}

// High partials that bloom after the strike, the higher ones later: the
// rising shimmer of a large gong. Each is a pair of modes whose difference
// swells over `bloom` seconds and then fades.
void addGongShimmer(ModeBank& bank, Noise& noise) {
  constexpr int kPartials = 18;
  constexpr float kFade = 0.9f;
  std::vector<Resonance> modes;
  for (int k = 0; k < kPartials; ++k) {
    const float x = (static_cast<float>(k) + noise.unit()) / kPartials;
    const float hz = 900.0f * std::exp2(2.6f * x);
    const float amp = 0.1f * (1.0f - 0.4f * x);
    const float bloom = 0.12f + 0.8f * x;
    modes.push_back({hz, kFade, amp});
    modes.push_back({hz, 1.0f / (1.0f / kFade + 1.0f / bloom), -amp});
  }
  bank.strike(0.0f, modes);
}

Buffer bonus() {
  constexpr float kLength = 2.1f;
  constexpr std::array<Partial, 14> kGong{{{1.0f, 1.0f, 2.2f},
                                           {1.006f, 0.5f, 2.0f},
                                           {1.48f, 0.7f, 1.8f},
                                           {2.03f, 0.6f, 1.6f},
                                           {2.04f, 0.3f, 1.5f},
                                           {2.61f, 0.45f, 1.4f},
                                           {3.11f, 0.4f, 1.2f},
                                           {3.76f, 0.3f, 1.1f},
                                           {4.34f, 0.25f, 0.9f},
                                           {5.12f, 0.2f, 0.8f},
                                           {5.86f, 0.16f, 0.7f},
                                           {6.97f, 0.12f, 0.6f},
                                           {8.3f, 0.1f, 0.5f},
                                           {9.7f, 0.08f, 0.4f}}};
  Buffer out(samplesFor(kLength));
  Noise noise(14);
  ModeBank bank(kLength);
  bank.strike(0.0f, midiHz(38.0f), kGong, 1.0f, 0.0025f);
  addGongShimmer(bank, noise);
  bank.render(out);
  addSparkles(out, 0.35f, 1.55f, 14, 0.1f, true, noise);
  addReverb(out, 0.25f, 0.82f);
  return out;
}

Buffer doorCreak() {
  constexpr float kLength = 1.5f;
  Buffer out(samplesFor(kLength));
  Noise noise(15);
  const SineTable& sin = sine();
  Svf grind;
  OnePole darken(1800.0f);  // stone grinds low; no hiss
  OnePole rumbleA(140.0f);
  OnePole rumbleB(140.0f);
  // The slab sticks and slips: each slip knocks the stone's body modes.
  Mode bodyLow(330.0f, 0.018f);
  Mode bodyMid(720.0f, 0.012f);
  Mode bodyHigh(1580.0f, 0.008f);
  Mode pebble(2600.0f, 0.004f);
  Phase slow;
  Phase slower(0.3f);
  float slip = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(i);
    const float wobble = 0.6f * sin(slow.advance(0.55f)) + 0.4f * sin(slower.advance(1.7f));
    if (i % 32 == 0) grind.tune(280.0f + 150.0f * wobble, 1.6f);
    const float n = noise.next();
    const float grit = darken.low(grind.band(n)) + 1.5f * rumbleB.low(rumbleA.low(n));
    slip += (42.0f + 22.0f * wobble) * (1.0f + 0.3f * noise.next()) * kSecondsPerSample;
    float kick = 0.0f;
    if (slip >= 1.0f) {
      slip -= 1.0f;
      kick = 0.5f + 0.5f * noise.unit();
    }
    const float creak =
        bodyLow.process(kick) + 0.6f * bodyMid.process(kick) + 0.3f * bodyHigh.process(kick);
    const float click = noise.unit() < 14.0f * kSecondsPerSample ? noise.unit() : 0.0f;
    const float strain = 0.5f + 0.5f * smoothstep((wobble + 0.2f) / 0.8f);
    out[i] = gate(t, kLength, 0.15f, 0.4f) *
             (5.0f * grit + 0.25f * strain * creak + 0.3f * pebble.process(click));
  }
  return out;
}

Buffer doorClose() {
  constexpr float kLength = 0.8f;
  // The slab's low modes, then the knock of stone on stone that small
  // speakers can still carry.
  constexpr std::array<Partial, 8> kSlab{{{1.0f, 1.0f, 0.22f},
                                          {1.48f, 0.8f, 0.16f},
                                          {2.35f, 0.7f, 0.1f},
                                          {3.3f, 0.6f, 0.07f},
                                          {3.9f, 0.5f, 0.05f},
                                          {5.1f, 0.4f, 0.04f},
                                          {6.45f, 0.3f, 0.03f},
                                          {8.2f, 0.2f, 0.02f}}};
  constexpr std::array<Partial, 2> kPebble{{{1.0f, 1.0f, 0.006f}, {1.6f, 0.5f, 0.004f}}};
  Buffer out(samplesFor(kLength));
  Noise noise(16);
  ModeBank bank(kLength);
  bank.strike(0.0f, 55.0f, kSlab, 1.0f, 0.002f);
  const SineTable& sin = sine();
  Phase body;
  OnePole lowA(110.0f);
  OnePole lowB(110.0f);
  OnePole airy(2500.0f);
  Decay drop(0.05f);
  Decay thud(0.18f);
  Decay rumble(0.3f);
  Decay dust(0.035f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(i);
    const float onset = smoothstep(t / 0.004f);
    const float hz = 42.0f + 30.0f * drop.next();
    const float n = noise.next();
    out[i] +=
        onset * (0.8f * thud.next() * sin(body.advance(hz)) +
                 6.0f * rumble.next() * lowB.low(lowA.low(n)) + 0.12f * dust.next() * airy.high(n));
  }
  for (int k = 0; k < 6; ++k) {
    bank.strike(0.05f + 0.4f * noise.unit(), 1800.0f + 1700.0f * noise.unit(), kPebble,
                0.04f + 0.05f * noise.unit());
  }
  bank.render(out);
  return out;
}

Buffer strumming() {
  constexpr float kLength = 1.55f;
  constexpr std::array<int, 7> kScale{0, 1, 4, 5, 7, 8, 11};  // D Eb F# G A Bb C#
  constexpr int kNotes = 22;                                  // D3 up to D6
  Buffer out(samplesFor(kLength));
  Noise noise(17);
  Strings strings(kLength);
  for (int n = 0; n < kNotes; ++n) {
    const float note = 50.0f + static_cast<float>(12 * (n / 7) + kScale[n % 7]);
    const float x = static_cast<float>(n) / (kNotes - 1);
    const float at = 0.85f * std::pow(x, 0.92f);
    strings.pluck(at, harp(note, kLength - at, 0.45f + 0.35f * x), noise);
  }
  strings.render(out);
  addReverb(out, 0.28f, 0.8f);
  return out;
}

// A bright bar struck over a plucked string of the same pitch.
void addCelestaNote(ModeBank& bars, Strings& strings, float at, float note, float gain,
                    float length, Noise& noise) {
  bars.strike(at, midiHz(note), kCelesta, gain);
  strings.pluck(at, {midiHz(note), length - at, 0.5f * gain, 0.8f, 1.0f, 0.2f}, noise);
}

Buffer happyLevelUp() {
  constexpr std::array<float, 7> kRun{74.0f, 78.0f, 81.0f, 86.0f, 90.0f, 93.0f, 98.0f};
  constexpr float kLength = 1.25f;
  Buffer out(samplesFor(kLength));
  Noise noise(18);
  ModeBank bars(kLength);
  Strings strings(kLength);
  for (std::size_t k = 0; k < kRun.size(); ++k) {
    addCelestaNote(bars, strings, 0.07f * static_cast<float>(k), kRun[k], 0.5f + 0.05f * k, kLength,
                   noise);
  }
  bars.render(out);
  strings.render(out);
  addSparkles(out, 0.25f, 1.0f, 14, 0.12f, false, noise);
  addReverb(out, 0.22f, 0.78f);
  return out;
}

Buffer happyLevelUpNewItem() {
  constexpr float kLength = 2.1f;
  constexpr float kChordAt = 0.62f;
  constexpr std::array<float, 7> kRun{62.0f, 66.0f, 69.0f, 74.0f, 78.0f, 81.0f, 86.0f};
  Buffer out(samplesFor(kLength));
  Noise noise(19);
  ModeBank bars(kLength);
  Strings strings(kLength);
  for (std::size_t k = 0; k < kRun.size(); ++k) {
    addCelestaNote(bars, strings, 0.075f * static_cast<float>(k), kRun[k], 0.45f + 0.05f * k,
                   kLength, noise);
  }
  constexpr std::array<float, 5> kChord{62.0f, 69.0f, 74.0f, 78.0f, 81.0f};
  for (std::size_t k = 0; k < kChord.size(); ++k) {
    const float at = kChordAt + 0.015f * static_cast<float>(k);
    strings.pluck(at, harp(kChord[k], kLength - at, 0.5f), noise);
  }
  bars.strike(kChordAt, midiHz(86.0f), kChime, 0.45f);
  bars.strike(kChordAt + 0.3f, midiHz(93.0f), kChime, 0.3f);
  bars.render(out);
  strings.render(out);
  constexpr std::array<float, 4> kPad{62.0f, 66.0f, 69.0f, 74.0f};
  addHorns(out, {kChordAt, 1.05f, 0.12f}, kPad);
  addSparkles(out, 0.65f, 1.8f, 24, 0.1f, false, noise);
  addReverb(out, 0.3f, 0.82f);
  return out;
}

// ---------------------------------------------------------------------------
// Voice lines.

Buffer bonusTimeVoice() {
  std::vector<Syllable> syllables{
      {0.025f,
       0.45f,
       150.0f,
       175.0f,
       {{0.0f, Vowel::kOh},
        {0.35f, Vowel::kOh},
        {0.5f, Vowel::kNn},
        {0.62f, Vowel::kUh},
        {1.0f, Vowel::kUh}}},
      {0.66f,
       0.68f,
       175.0f,
       300.0f,
       {{0.0f, Vowel::kAh},
        {0.45f, Vowel::kAh},
        {0.75f, Vowel::kEe},
        {0.88f, Vowel::kMm},
        {1.0f, Vowel::kMm}},
       1.1f,
       0.02f},
  };
  // An octave below, softly: the big announcer's chest.
  for (std::size_t k = 0, n = syllables.size(); k < n; ++k) {
    Syllable chest = syllables[k];
    chest.hzFrom *= 0.5f;
    chest.hzTo *= 0.5f;
    chest.gain *= 0.4f;
    syllables.push_back(chest);
  }
  const std::array<Hiss, 3> hisses{{{0.015f, 0.015f, 700.0f, 800.0f, 0.2f},
                                    {0.44f, 0.13f, 6500.0f, 3000.0f, 0.18f},
                                    {0.63f, 0.035f, 4200.0f, 3000.0f, 0.2f}}};
  return speak(1.4f, syllables, hisses, 20);
}

Buffer goodLuck() {
  const std::array<Syllable, 2> syllables{{
      {0.03f, 0.22f, 165.0f, 185.0f, {{0.0f, Vowel::kOo}, {0.5f, Vowel::kUh}, {1.0f, Vowel::kUh}}},
      {0.32f, 0.4f, 190.0f, 285.0f, {{0.0f, Vowel::kLl}, {0.3f, Vowel::kUh}, {1.0f, Vowel::kUh}}},
  }};
  const std::array<Hiss, 3> hisses{{{0.015f, 0.02f, 1800.0f, 1200.0f, 0.2f},
                                    {0.27f, 0.02f, 3200.0f, 2500.0f, 0.2f},
                                    {0.75f, 0.05f, 2300.0f, 1800.0f, 0.2f}}};
  return speak(0.86f, syllables, hisses, 21);
}

Buffer waiting() {
  const std::array<Syllable, 2> syllables{{
      {0.04f, 0.3f, 200.0f, 185.0f, {{0.0f, Vowel::kMm}}, 1.0f, 0.008f},
      {0.46f, 0.38f, 210.0f, 245.0f, {{0.0f, Vowel::kMm}}, 1.0f, 0.008f},
  }};
  const std::array<Hiss, 2> hisses{
      {{0.0f, 0.07f, 1500.0f, 2500.0f, 0.05f}, {0.42f, 0.06f, 1500.0f, 2500.0f, 0.05f}}};
  return speak(0.92f, syllables, hisses, 22);
}

Buffer nice() {
  const std::array<Syllable, 1> syllables{{
      {0.02f,
       0.44f,
       175.0f,
       260.0f,
       {{0.0f, Vowel::kNn},
        {0.15f, Vowel::kAh},
        {0.5f, Vowel::kAh},
        {0.85f, Vowel::kEe},
        {1.0f, Vowel::kIh}}},
  }};
  const std::array<Hiss, 1> hisses{{{0.42f, 0.18f, 6500.0f, 3000.0f, 0.18f}}};
  return speak(0.66f, syllables, hisses, 23);
}

Buffer sweet() {
  const std::array<Syllable, 1> syllables{{
      {0.1f, 0.42f, 185.0f, 275.0f, {{0.0f, Vowel::kWw}, {0.3f, Vowel::kEe}, {1.0f, Vowel::kEe}}},
  }};
  const std::array<Hiss, 2> hisses{
      {{0.0f, 0.14f, 6800.0f, 3000.0f, 0.18f}, {0.54f, 0.045f, 4200.0f, 3000.0f, 0.2f}}};
  return speak(0.64f, syllables, hisses, 24);
}

Buffer bummer() {
  const std::array<Syllable, 1> syllables{{
      {0.025f,
       0.62f,
       230.0f,
       125.0f,
       {{0.0f, Vowel::kUh},
        {0.3f, Vowel::kUh},
        {0.42f, Vowel::kMm},
        {0.52f, Vowel::kMm},
        {0.64f, Vowel::kEr},
        {1.0f, Vowel::kEr}}},
  }};
  const std::array<Hiss, 1> hisses{{{0.015f, 0.015f, 700.0f, 800.0f, 0.2f}}};
  return speak(0.7f, syllables, hisses, 25);
}

Buffer darn() {
  const std::array<Syllable, 1> syllables{{
      {0.03f,
       0.54f,
       220.0f,
       115.0f,
       {{0.0f, Vowel::kAh},
        {0.45f, Vowel::kAh},
        {0.7f, Vowel::kEr},
        {0.88f, Vowel::kNn},
        {1.0f, Vowel::kNn}}},
  }};
  const std::array<Hiss, 1> hisses{{{0.015f, 0.018f, 3200.0f, 2500.0f, 0.2f}}};
  return speak(0.62f, syllables, hisses, 26);
}

// ---------------------------------------------------------------------------
// The title tune: D double-harmonic over a drone and a maqsum drum rhythm,
// laid out as intro, A, A', B, A and a held ending.

constexpr float kEighth = 0.25f;  // 120 beats a minute
constexpr float kBar = 8.0f * kEighth;
constexpr float kTonic = 62.0f;  // D4

struct Step {
  int semis;  // above D4
  int eighths;
};
using Melody = std::vector<Step>;

Melody themeA() {
  return {{7, 2}, {8, 1}, {7, 1}, {5, 1}, {4, 1}, {5, 2},          // A Bb A G F# G
          {7, 3}, {4, 1}, {1, 2}, {0, 2},                          // A F# Eb D
          {0, 1}, {1, 1}, {4, 1}, {5, 1}, {7, 2}, {8, 1}, {7, 1},  // climbing back
          {5, 1}, {4, 1}, {1, 1}, {4, 1}, {0, 4}};                 // home to D
}

Melody themeAnswer() {  // A' : same opening, ends open on A
  return {{7, 2}, {8, 1}, {7, 1}, {5, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}, {11, 1},
          {8, 1}, {7, 2}, {5, 1}, {4, 1}, {0, 1}, {1, 1}, {4, 1}, {5, 1}, {7, 2},
          {8, 1}, {7, 1}, {5, 1}, {4, 1}, {5, 1}, {8, 1}, {7, 4}};
}

Melody themeB() {  // the high middle part, leaning on the C#-Bb step
  return {{12, 2}, {11, 1}, {12, 1}, {8, 2},  {7, 2}, {8, 1}, {11, 1},
          {12, 2}, {13, 2}, {12, 2}, {11, 1}, {8, 1}, {7, 1}, {5, 1},
          {4, 2},  {5, 1},  {7, 1},  {8, 2},  {7, 1}, {5, 1}, {7, 4}};
}

Melody themeFinal() {
  Melody melody = themeA();
  melody.back().eighths = 12;  // hold the last D into the fade
  return melody;
}

// The next note of the scale above `semis`, for grace notes.
int scaleStepAbove(int semis) {
  constexpr std::array<int, 7> kScale{0, 1, 4, 5, 7, 8, 11};
  for (int octave = -2; octave <= 3; ++octave) {
    for (int step : kScale) {
      if (12 * octave + step > semis) return 12 * octave + step;
    }
  }
  return semis + 1;
}

std::vector<Tone> reedLine(const Melody& melody, float start, int octave) {
  std::vector<Tone> tones;
  float at = start;
  const float base = kTonic + 12.0f * static_cast<float>(octave);
  for (const Step& step : melody) {
    const float seconds = static_cast<float>(step.eighths) * kEighth;
    const float hz = midiHz(base + static_cast<float>(step.semis));
    if (step.eighths >= 3) {  // a quick upper grace note before long notes
      constexpr float kGrace = 0.07f;
      tones.push_back({at, kGrace, midiHz(base + static_cast<float>(scaleStepAbove(step.semis)))});
      tones.push_back({at + kGrace, seconds - kGrace, hz, true});
    } else {
      tones.push_back({at, seconds, hz});
    }
    at += seconds;
  }
  return tones;
}

Pluck oudString(float note, float seconds, float gain) {
  return {midiHz(note), seconds, gain, 0.75f, 1.4f, 0.13f};
}

void addOudNote(Strings& oud, float at, float note, float seconds, float gain, Noise& noise) {
  oud.course(at, oudString(note, seconds, gain), 0.05f, noise);
}

void addOudMelody(Strings& out, const Melody& melody, float start, float gain, Noise& noise) {
  float at = start;
  for (const Step& step : melody) {
    const float length = static_cast<float>(step.eighths) * kEighth;
    const float note = kTonic + static_cast<float>(step.semis);
    const float onset = at + 0.006f * noise.next();
    if (step.eighths >= 4 && step.eighths <= 8) {
      // Tremolo picking keeps long notes alive, as an oud player would.
      const int strokes = 2 * step.eighths;
      for (int k = 0; k < strokes; ++k) {
        const float offset = static_cast<float>(k) * 0.5f * kEighth;
        const float seconds = k + 1 == strokes ? length - offset + 0.4f : 0.5f * kEighth + 0.03f;
        addOudNote(out, onset + offset, note, seconds, gain * (k == 0 ? 1.0f : 0.55f), noise);
      }
    } else {
      addOudNote(out, onset, note, length + 0.15f, gain, noise);
    }
    at += length;
  }
}

// The oud's accompaniment for one bar, on the drum's rhythm, over a D pedal.
void addOstinatoBar(Strings& out, float barStart, int topSemis, float gain, Noise& noise) {
  struct Stroke {
    int eighth;
    float note;
    float gain;
  };
  const std::array<Stroke, 6> strokes{{{0, kTonic - 12.0f, 0.8f},
                                       {1, kTonic - 5.0f, 0.45f},
                                       {3, kTonic - 5.0f, 0.4f},
                                       {4, kTonic - 12.0f, 0.7f},
                                       {6, kTonic + static_cast<float>(topSemis), 0.45f},
                                       {7, kTonic - 5.0f, 0.3f}}};
  for (const Stroke& stroke : strokes) {
    const float at = barStart + static_cast<float>(stroke.eighth) * kEighth + 0.005f * noise.next();
    // Single strings: under the reed the course's chorus would not be heard.
    out.pluck(at, oudString(stroke.note, 1.3f * kEighth, gain * stroke.gain), noise);
  }
}

void addBassBar(Strings& out, float barStart, float gain, Noise& noise) {
  out.pluck(barStart, harp(kTonic - 24.0f, 4.0f * kEighth, gain), noise);
  out.pluck(barStart + 4.0f * kEighth, harp(kTonic - 17.0f, 4.0f * kEighth, 0.8f * gain), noise);
}

// The frame drum's low open stroke.
Buffer dumStroke(Noise& noise) {
  constexpr float kLength = 0.42f;
  Buffer out(samplesFor(kLength));
  const SineTable& sin = sine();
  Phase skin;
  Phase overtone;
  OnePole thud(900.0f);
  Decay glide(0.025f);
  Decay body(0.13f);
  Decay ring(0.07f);
  Decay slap(0.012f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float hz = 78.0f + 45.0f * glide.next();
    const float stroke = sin(skin.advance(hz)) * body.next() +
                         0.3f * sin(overtone.advance(1.58f * hz)) * ring.next() +
                         0.4f * thud.low(noise.next()) * slap.next();
    out[i] = gate(secondsAt(i), kLength, 0.001f, 0.06f) * stroke;
  }
  return out;
}

// The rim stroke, with the jingles in the frame answering it.
Buffer tekStroke(Noise& noise) {
  constexpr float kLength = 0.18f;
  Buffer out(samplesFor(kLength));
  const SineTable& sin = sine();
  Mode rim(560.0f, 0.035f);
  Mode shell(1400.0f, 0.02f);
  BandPass click;
  click.tune(3000.0f, 2500.0f);
  OnePole jingleColour(6000.0f);
  Decay burst(0.003f);
  Decay jingle(0.06f);
  Phase rattle;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float n = noise.next();
    const float hit = n * burst.next();
    const float shake = 0.6f + 0.4f * sin(rattle.advance(37.0f));
    const float stroke = 0.8f * rim.process(hit) + 0.5f * shell.process(hit) +
                         0.6f * click.process(hit) +
                         0.25f * jingleColour.high(n) * jingle.next() * shake;
    out[i] = gate(secondsAt(i), kLength, 0.0005f, 0.04f) * stroke;
  }
  return out;
}

// A few takes of each stroke, drawn in turn, so the drum is not a loop of
// one identical sample yet costs a copy per hit.
struct DrumKit {
  static constexpr std::size_t kTakes = 3;
  std::array<Buffer, kTakes> dums;
  std::array<Buffer, kTakes> teks;
  std::size_t next = 0;
  explicit DrumKit(Noise& noise) {
    for (std::size_t k = 0; k < kTakes; ++k) {
      dums[k] = dumStroke(noise);
      teks[k] = tekStroke(noise);
      normalise(dums[k], 1.0f);
      normalise(teks[k], 1.0f);
    }
  }
};

void addDum(Buffer& out, DrumKit& kit, float at, float gain) {
  addHit(out, at, kit.dums[kit.next++ % DrumKit::kTakes], gain);
}

void addTek(Buffer& out, DrumKit& kit, float at, float gain) {
  addHit(out, at, kit.teks[kit.next++ % DrumKit::kTakes], gain);
}

// Maqsum: DUM tek . tek DUM . tek . ; `busy` adds soft ghost strokes.
void addDrumBar(Buffer& out, DrumKit& kit, float barStart, float gain, bool busy, Noise& noise) {
  const auto at = [&](float eighth) { return barStart + eighth * kEighth + 0.004f * noise.next(); };
  const auto vary = [&](float level) { return gain * level * (0.9f + 0.1f * noise.next()); };
  addDum(out, kit, at(0.0f), vary(1.0f));
  addTek(out, kit, at(1.0f), vary(0.55f));
  addTek(out, kit, at(3.0f), vary(0.5f));
  addDum(out, kit, at(4.0f), vary(0.85f));
  addTek(out, kit, at(6.0f), vary(0.6f));
  if (!busy) return;
  for (float ghost : {2.0f, 5.0f, 6.5f, 7.0f}) addTek(out, kit, at(ghost), vary(0.2f));
}

// A D-A-D drone under everything, breathing through a slowly moving filter.
// It is dark, so it is made at a quarter of the rate and interpolated up.
void addDrone(Buffer& out, float gain) {
  constexpr std::size_t kStep = 4;
  constexpr float kFaster = static_cast<float>(kStep);  // frequencies as seen at the low rate
  const SineTable& sin = sine();
  const float length = secondsAt(out.size());
  Saw root(0.0f);
  Saw fifth(0.3f);
  Saw octave(0.6f);
  Svf filter;
  Phase breathing;
  const float rootHz = kFaster * midiHz(kTonic - 24.0f);
  const float fifthHz = kFaster * midiHz(kTonic - 17.0f) * 1.0006f;
  const float octaveHz = kFaster * midiHz(kTonic - 12.0f) * 0.9995f;
  Buffer slow(out.size() / kStep + 2);
  float level = 0.0f;
  for (std::size_t k = 0; k < slow.size(); ++k) {
    if (k % 8 == 0) {
      filter.tune(kFaster * (520.0f + 160.0f * sin(breathing.advance(kFaster * 8.0f * 0.13f))),
                  0.9f);
      level = gain * gate(secondsAt(k * kStep), length, 2.0f, 3.0f);
    }
    const float tone =
        0.45f * root.next(rootHz) + 0.3f * fifth.next(fifthHz) + 0.25f * octave.next(octaveHz);
    slow[k] = level * filter.low(tone);
  }
  addUpsampled<kStep>(out, 0, slow);
}

constexpr int kLastBar = 17;  // bar 0 is the intro; this one holds the ending

float barTime(int bar) { return static_cast<float>(bar) * kBar; }

void addDrumPart(Buffer& out, Noise& noise) {
  DrumKit drum(noise);
  for (int bar = 0; bar < kLastBar; ++bar) {
    addDrumBar(out, drum, barTime(bar), bar == 0 ? 0.3f : 0.5f, bar >= 9, noise);
  }
  addDum(out, drum, barTime(kLastBar), 0.5f);
}

// Intro pickup; A on the oud alone over a plucked bass; the oud accompanies
// the reed through A' and B; both play the last A; a closing chord.
void addPluckedParts(Strings& strings, Noise& noise) {
  addOudMelody(strings, {{0, 1}, {1, 1}, {4, 1}, {5, 1}}, 0.5f * kBar, 0.45f, noise);
  addOudMelody(strings, themeA(), barTime(1), 0.55f, noise);
  for (int bar = 1; bar <= 4; ++bar) addBassBar(strings, barTime(bar), 0.4f, noise);
  constexpr std::array<int, 8> kTops{0, 0, 0, 0, 0, -4, -7, -5};  // D..., then Bb, G, A
  for (int bar = 5; bar <= 12; ++bar) {
    addOstinatoBar(strings, barTime(bar), kTops[static_cast<std::size_t>(bar - 5)], 0.6f, noise);
  }
  addOudMelody(strings, themeFinal(), barTime(13), 0.4f, noise);
  for (int bar = 13; bar <= 16; ++bar) addBassBar(strings, barTime(bar), 0.4f, noise);
  constexpr std::array<float, 3> kChord{kTonic - 12.0f, kTonic - 5.0f, kTonic};
  for (std::size_t k = 0; k < kChord.size(); ++k) {
    addOudNote(strings, barTime(kLastBar) + 0.02f * static_cast<float>(k), kChord[k], 2.0f, 0.4f,
               noise);
  }
}

void addReedParts(Buffer& out, Noise& noise) {
  addReedPhrase(out, reedLine(themeAnswer(), barTime(5), 1), 0.22f, noise);
  addReedPhrase(out, reedLine(themeB(), barTime(9), 1), 0.24f, noise);
  addReedPhrase(out, reedLine(themeFinal(), barTime(13), 1), 0.2f, noise);
}

Buffer egyptianMusic1() {
  constexpr float kLength = 36.0f;
  constexpr float kFadeFrom = 34.0f;
  Buffer out(samplesFor(kLength));
  Noise noise(31);
  addDrone(out, 0.1f);
  addDrumPart(out, noise);
  Strings strings(kLength);
  addPluckedParts(strings, noise);
  strings.render(out);
  addReedParts(out, noise);
  addReverb(out, 0.25f, 0.8f);
  softLimit(out, 0.5f);
  const std::size_t fadeFrom = samplesFor(kFadeFrom);
  const float fadeSeconds = kLength - kFadeFrom;
  for (std::size_t i = fadeFrom; i < out.size(); ++i) {
    out[i] *= 1.0f - smoothstep(secondsAt(i - fadeFrom) / fadeSeconds);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Catalogue and the final 16-bit conversion.

struct Recipe {
  const char* name;
  Buffer (*make)();
  // Loud cues sit at -6 dBFS, everything else at -7.5: the busiest moment (a win
  // on the last ball opening the bonus) stacks four cues and must not clip.
  float peakDb;
  float fadeOutSeconds;  // long enough to hide a cut-off tail
};

constexpr std::array<Recipe, kSoundCount> kRecipes{{
    {"MenuSelect", menuSelect, -7.5f, 0.01f},
    {"Ding", ding, -7.5f, 0.05f},
    {"Dong", dong, -7.5f, 0.04f},
    {"Win", win, -6.0f, 0.25f},
    {"WinJackpot", winJackpot, -6.0f, 0.4f},
    {"Lose", lose, -7.5f, 0.05f},
    {"Bonus", bonus, -6.0f, 0.35f},
    {"DoorCreak", doorCreak, -7.5f, 0.1f},
    {"DoorClose", doorClose, -6.0f, 0.15f},
    {"BonusTimeVoice", bonusTimeVoice, -7.5f, 0.05f},
    {"Strumming", strumming, -7.5f, 0.3f},
    {"HappyLevelUp", happyLevelUp, -7.5f, 0.2f},
    {"HappyLevelUpNewItem", happyLevelUpNewItem, -7.5f, 0.35f},
    {"EgyptianMusic1", egyptianMusic1, -7.5f, 0.1f},
    {"GoodLuck", goodLuck, -7.5f, 0.05f},
    {"Waiting", waiting, -7.5f, 0.05f},
    {"Nice", nice, -7.5f, 0.05f},
    {"Sweet", sweet, -7.5f, 0.05f},
    {"Bummer", bummer, -7.5f, 0.05f},
    {"Darn", darn, -7.5f, 0.05f},
}};

void fadeEdges(Buffer& samples, float inSeconds, float outSeconds) {
  const std::size_t in = std::min(samples.size(), samplesFor(inSeconds));
  const std::size_t out = std::min(samples.size(), samplesFor(outSeconds));
  for (std::size_t i = 0; i < in; ++i) {
    samples[i] *= smoothstep(static_cast<float>(i) / static_cast<float>(in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    samples[samples.size() - 1 - i] *= smoothstep(static_cast<float>(i) / static_cast<float>(out));
  }
}

std::vector<std::int16_t> finish(Buffer samples, const Recipe& recipe) {
  fadeEdges(samples, 0.0015f, recipe.fadeOutSeconds);
  const float peak = peakOf(samples);
  const float scale = peak > 0.0f ? std::pow(10.0f, recipe.peakDb / 20.0f) * 32767.0f / peak : 0.0f;
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Shifted positive so truncation rounds; clamped as integers, which
    // compiles to conditional moves rather than branches.
    const int value = static_cast<int>(samples[i] * scale + 32768.5f) - 32768;
    pcm[i] = static_cast<std::int16_t>(std::min(std::max(value, -32767), 32767));
  }
  return pcm;
}

bool inCatalogue(Sound s) { return s >= 0 && s < kSoundCount; }

}  // namespace

const char* soundName(Sound s) { return inCatalogue(s) ? kRecipes[s].name : ""; }

std::vector<std::int16_t> synthesize(Sound s) {
  if (!inCatalogue(s)) return {};
  const Recipe& recipe = kRecipes[s];
  return finish(recipe.make(), recipe);
}

}  // namespace art
