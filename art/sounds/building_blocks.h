#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/audio.h"

// The building blocks every sound is made of: time and pitch helpers, fixed-seed
// noise, a sine table, oscillators, filters and a room. Everything works on
// float buffers at the game's sample rate and is normalised to 16-bit only at
// the very end (art/sounds/catalogue.cpp). The per-sample pieces are defined
// here, in the header, so that the loops that call them inline them.
namespace art::synth {

using Buffer = std::vector<float>;

inline constexpr float kRate = static_cast<float>(platform::kSampleRate);
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;
// Multiplying by this instead of dividing by the rate keeps divisions out of
// the per-sample loops (the compiler may not make that swap by itself).
inline constexpr float kSecondsPerSample = 1.0f / kRate;

inline float secondsAt(std::size_t sample) {
  return static_cast<float>(sample) * kSecondsPerSample;
}

inline std::size_t samplesFor(float seconds) {
  return seconds <= 0.0f ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5f);
}

inline float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

inline float smoothstep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

inline float lerp(float a, float b, float x) { return a + (b - a) * x; }

// Rises over `attack`, holds, and falls over `release` before `length` ends.
inline float gate(float t, float length, float attack, float release) {
  return smoothstep(t / attack) * smoothstep((length - t) / release);
}

// The largest magnitude in `samples`.
float peakOf(const Buffer& samples);

// Scales `samples` so that their peak is `peak`; silence stays silence.
void normalise(Buffer& samples, float peak);

// Rounds off peaks above `threshold` (of full scale 1) smoothly, so a few
// sharp pluck attacks do not decide how loud a whole mix can be.
void softLimit(Buffer& samples, float threshold);

// Mixes a finished sound into `out`, e.g. one pre-rendered drum stroke.
void addHit(Buffer& out, float at, const Buffer& hit, float gain);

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
inline constexpr float kCycleScale = 4294967296.0f;  // 2^32 steps per cycle

constexpr Cycle cycleOf(float fraction) {
  return static_cast<Cycle>(static_cast<std::int64_t>(fraction * kCycleScale));
}
inline constexpr Cycle kQuarterCycle = Cycle{1} << 30;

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

inline const SineTable& sine() {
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
// plucks and horns a temple-hall tail instead of a dry, boxed sound.
void addReverb(Buffer& buffer, float wet, float feedback);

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

}  // namespace art::synth
