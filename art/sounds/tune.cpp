#include "art/sounds/tune.h"

#include <array>
#include <vector>

#include "art/sounds/instruments.h"

namespace art::synth {

namespace {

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

}  // namespace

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

}  // namespace art::synth
