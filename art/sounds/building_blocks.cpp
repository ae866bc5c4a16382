#include "art/sounds/building_blocks.h"

namespace art::synth {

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

}  // namespace art::synth
