/*
 * Makes the game's effects as mono float buffers at the full sample rate, one function per sound,
 * with no input and no state kept between calls. A typical function sizes its buffer, queues notes
 * in a ModeBank or Strings, renders them into the buffer, mixes further layers on top and runs the
 * reverb last so that it covers the whole mix. Levels inside a function matter only relative to
 * each other, because the catalogue scales the result to its final peak and fades its edges. Noise
 * sources start from fixed seeds and are shared by a sound's layers, so adding, removing or
 * reordering draws changes everything drawn afterwards.
 */
#include "art/sounds/effects.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/sounds/instruments.h"
#include "art/sounds/voice.h"

namespace art::synth {

namespace {

// High partials that bloom after the strike, the higher ones later: the
// rising shimmer of a large gong. Each is a pair of modes whose difference
// swells over `bloom` seconds and then fades.
void addGongShimmer(ModeBank& bank, Noise& noise) {
  constexpr int kPartials = 18;
  constexpr float kFade = 0.9f;
  std::vector<Resonance> modes;
  for (int k = 0; k < kPartials; ++k) {
    // One random place inside each of 18 equal slots: the partials cover the range without
    // bunching up, yet never form a regular series. x runs from 0 to 1, which puts hz between 900
    // and about 5460.
    const float x = (static_cast<float>(k) + noise.unit()) / kPartials;
    const float hz = 900.0f * std::exp2(2.6f * x);
    const float amp = 0.1f * (1.0f - 0.4f * x);
    const float bloom = 0.12f + 0.8f * x;
    modes.push_back({hz, kFade, amp});
    // The negative twin cancels the first mode at the strike, so the pair starts silent. Adding
    // the two decay rates makes the difference exp(-t/kFade) * (1 - exp(-t/bloom)): a swell, then
    // the common fade. For x = 0, bloom is 0.12 and the twin decays in about 0.106 s; a larger
    // bloom brings the twin closer to kFade and delays the swell.
    modes.push_back({hz, 1.0f / (1.0f / kFade + 1.0f / bloom), -amp});
  }
  bank.strike(0.0f, modes);
}

// A bright bar struck over a plucked string of the same pitch.
void addCelestaNote(ModeBank& bars, Strings& strings, float at, float note, float gain,
                    float length, Noise& noise) {
  bars.strike(at, midiHz(note), kCelesta, gain);
  // The string gets the time left in the buffer, so a late note does not ask for samples past the
  // end.
  strings.pluck(at, {midiHz(note), length - at, 0.5f * gain, 0.8f, 1.0f, 0.2f}, noise);
}

}  // namespace

Buffer menuSelect() {
  constexpr std::array<Partial, 4> kTick{
      {{1.0f, 1.0f, 0.008f}, {2.2f, 0.55f, 0.005f}, {3.44f, 0.3f, 0.003f}, {0.5f, 0.35f, 0.01f}}};
  // Four times the longest decay in kTick, so the tick has almost died away where the buffer
  // stops.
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
  // The partials at 1.0 and 1.003 lie about 4 Hz apart at this pitch and beat slowly against each
  // other, which keeps the bell from sounding static.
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
    // The run steps every 0.085 s and ends at 0.34, so the chord lands where a sixth step would
    // fall. The 14 ms between its notes makes it a quick strum instead of one block.
    const float at = 0.43f + 0.014f * static_cast<float>(k);
    strings.pluck(at, harp(kChord[k], kLength - at, 0.6f), noise);
  }
  strings.render(out);
  addStruck(out, 0.43f, midiHz(98.0f), kGlint, 0.35f);
  addSparkles(out, 0.45f, 0.9f, 6, 0.15f, false, noise);
  // The reverb works in place and does not lengthen the buffer, so its tail is cut at kLength; the
  // catalogue's fade-out hides the cut.
  addReverb(out, 0.25f, 0.78f);
  return out;
}

Buffer winJackpot() {
  constexpr float kLength = 2.6f;
  Buffer out(samplesFor(kLength));
  Noise noise(12);
  constexpr std::array<float, 1> kCall{69.0f};
  // Calls of 0.09 s every 0.13 s leave short gaps, so the repeated note is heard as three. The
  // next step would be 0.39, about where the chord, the drum and the run all enter.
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
    // The level is a product of a rise and a fall: the rise is complete after 0.6 s, when the fade
    // is already down to about 0.47. The fade must advance exactly once per sample, since Decay
    // counts calls and not time.
    const float swell = smoothstep(secondsAt(i - from) / 0.6f) * fade.next();
    out[i] += 0.05f * swell * airy.high(noise.next());
  }
  addReverb(out, 0.3f, 0.8f);
  return out;
}

Buffer lose() {
  // The second syllable starts at 0.3 s, just before the first ends at 0.32, so the two join
  // without a gap. The pitch sinks within each and drops between them, and the last ends at 0.72,
  // inside the 0.75 s buffer.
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
  // The lowest partial decays over 2.2 s, longer than the buffer, so the gong is still sounding at
  // the end and relies on the catalogue's fade-out.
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
    // The weights add up to 1, so wobble stays within -1 and 1. It drives the grinding pitch, the
    // slip rate and the strain together, which makes them swell as one movement.
    const float wobble = 0.6f * sin(slow.advance(0.55f)) + 0.4f * sin(slower.advance(1.7f));
    // Tuning needs a tangent, so it is done every 32 samples; the sweep is slow enough for that.
    // It must also happen at sample 0, because an untuned filter has zero coefficients and passes
    // nothing.
    if (i % 32 == 0) grind.tune(280.0f + 150.0f * wobble, 1.6f);
    const float n = noise.next();
    const float grit = darken.low(grind.band(n)) + 1.5f * rumbleB.low(rumbleA.low(n));
    // A running count of slips: the rate moves between 20 and 64 a second, with up to 30% jitter
    // on each sample. Each step is far below 1, so one subtraction below is enough.
    slip += (42.0f + 22.0f * wobble) * (1.0f + 0.3f * noise.next()) * kSecondsPerSample;
    float kick = 0.0f;
    if (slip >= 1.0f) {
      // Keeps the remainder instead of resetting to 0, so the average slip rate stays true.
      slip -= 1.0f;
      kick = 0.5f + 0.5f * noise.unit();
    }
    // The modes must be fed on every sample, mostly with 0, because they ring on only while they
    // are being processed.
    const float creak =
        bodyLow.process(kick) + 0.6f * bodyMid.process(kick) + 0.3f * bodyHigh.process(kick);
    // The chance per sample is 14 divided by the sample rate, which gives about 14 clicks a second
    // at any rate.
    const float click = noise.unit() < 14.0f * kSecondsPerSample ? noise.unit() : 0.0f;
    // Half strength while wobble is at or below -0.2, full from 0.6 up; a wobble of 0.2 gives
    // 0.75.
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
    // The noise and the decays start at full level, so this 4 ms rise keeps the first sample from
    // jumping.
    const float onset = smoothstep(t / 0.004f);
    // The thud falls from 72 Hz towards 42 and is near 53 after 0.05 s. Phase accumulates the
    // changing frequency, so the glide has no jumps.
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
  // Rendered once, after the pebbles are queued, so the slab and the pebbles sound from the same
  // bank.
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
    // n / 7 picks the octave and n % 7 the scale step: n = 10 gives 50 + 12 + 5 = 67, and the
    // last, n = 21, gives 50 + 36 + 0 = 86.
    const float note = 50.0f + static_cast<float>(12 * (n / 7) + kScale[n % 7]);
    const float x = static_cast<float>(n) / (kNotes - 1);
    // An exponent below 1 makes the strum speed up slightly: the gaps shrink from about 52 ms to
    // 37 ms. The last string is plucked at 0.85 s and has 0.7 s left to ring.
    const float at = 0.85f * std::pow(x, 0.92f);
    strings.pluck(at, harp(note, kLength - at, 0.45f + 0.35f * x), noise);
  }
  strings.render(out);
  addReverb(out, 0.28f, 0.8f);
  return out;
}

Buffer happyLevelUp() {
  constexpr std::array<float, 7> kRun{74.0f, 78.0f, 81.0f, 86.0f, 90.0f, 93.0f, 98.0f};
  constexpr float kLength = 1.25f;
  Buffer out(samplesFor(kLength));
  Noise noise(18);
  ModeBank bars(kLength);
  Strings strings(kLength);
  for (std::size_t k = 0; k < kRun.size(); ++k) {
    // Each note is a little louder than the one before, from 0.5 to 0.8, so the run climbs in
    // level as well as pitch.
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
    // The run's last note is at 0.45 s, so the chord at 0.62 comes after a slightly longer pause
    // than the run's own steps.
    const float at = kChordAt + 0.015f * static_cast<float>(k);
    strings.pluck(at, harp(kChord[k], kLength - at, 0.5f), noise);
  }
  bars.strike(kChordAt, midiHz(86.0f), kChime, 0.45f);
  bars.strike(kChordAt + 0.3f, midiHz(93.0f), kChime, 0.3f);
  bars.render(out);
  strings.render(out);
  constexpr std::array<float, 4> kPad{62.0f, 66.0f, 69.0f, 74.0f};
  // The pad ends at 1.67 s, which leaves the reverb about 0.4 s to die away before the buffer
  // ends.
  addHorns(out, {kChordAt, 1.05f, 0.12f}, kPad);
  addSparkles(out, 0.65f, 1.8f, 24, 0.1f, false, noise);
  addReverb(out, 0.3f, 0.82f);
  return out;
}

}  // namespace art::synth
