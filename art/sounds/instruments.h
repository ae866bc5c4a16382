#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "art/sounds/building_blocks.h"

// The instruments the effects and the title tune play: plucked strings, struck
// bodies (bells, bars, gongs, slabs), a horn section and a reed flute. Each
// adds into a Buffer at a time given in seconds; notes are MIDI numbers or Hz
// as named. Strings and ModeBank collect their notes first and render them in
// one pass, which is what keeps the start-up synthesis fast.
namespace art::synth {

// A plucked string (Karplus-Strong with a fractional-delay tuner).
struct Pluck {
  float hz;
  float seconds;  // how long it sounds before the hand damps it
  float gain = 1.0f;
  float brightness = 0.5f;  // 0: soft finger, 1: hard plectrum
  float sustain = 2.0f;     // seconds for the fundamental to fall by 60 dB
  float position = 0.2f;    // where along the string it is plucked (0..0.5)
};

// The harp of the win and level-up sounds, and the title tune's bass.
Pluck harp(float note, float seconds, float gain);

// One string while it rings.
class String {
 public:
  String(const Pluck& pluck, Noise& noise);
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

// Plucked strings, collected and then rendered one after another, each in
// a tight loop of its own. Notes past `seconds` are cut there.
class Strings {
 public:
  explicit Strings(float seconds) : limit_(samplesFor(seconds)) {}
  void pluck(float at, const Pluck& pluck, Noise& noise) { add(at, pluck, nullptr, noise); }
  // A course of two strings tuned a hair apart, the second struck a moment
  // later at half the strength: the chorus of an oud or a lute.
  void course(float at, const Pluck& pluck, float detuneSemitones, Noise& noise);
  // Adds every string plucked so far into `out` and forgets them.
  void render(Buffer& out);

 private:
  struct Voice {
    std::size_t start;
    std::size_t count;
    float gain;
    String string;
    std::optional<String> partner;
  };
  void add(float at, const Pluck& pluck, const Pluck* partner, Noise& noise);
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
  void strike(float at, std::span<const Resonance> modes, float malletSeconds = 0.0f);
  void strike(float at, float hz, std::span<const Partial> partials, float gain,
              float malletSeconds = 0.0f);
  // Adds every strike so far into `out`.
  void render(Buffer& out);

 private:
  // Four modes of one strike.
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
  static Buffer malletShape(float seconds);
  std::size_t limit_;
  std::vector<Group> groups_;
};

// One strike of a body with these partials at `hz`, rendered into `out` at once.
void addStruck(Buffer& out, float at, float hz, std::span<const Partial> partials, float gain,
               float malletSeconds = 0.0f);

inline constexpr std::array<Partial, 3> kGlint{
    {{1.0f, 1.0f, 0.12f}, {2.76f, 0.4f, 0.05f}, {5.4f, 0.15f, 0.03f}}};

inline constexpr std::array<Partial, 4> kCelesta{
    {{1.0f, 1.0f, 0.35f}, {2.0f, 0.25f, 0.15f}, {3.0f, 0.12f, 0.08f}, {4.0f, 0.05f, 0.05f}}};

// Tubular-bell partials: inharmonic, the low hum outlasting the strike tone.
inline constexpr std::array<Partial, 10> kChime{{{0.56f, 0.5f, 1.1f},
                                                 {0.92f, 0.45f, 0.9f},
                                                 {1.0f, 1.0f, 0.8f},
                                                 {1.19f, 0.4f, 0.55f},
                                                 {1.71f, 0.35f, 0.4f},
                                                 {2.0f, 0.3f, 0.35f},
                                                 {2.74f, 0.25f, 0.25f},
                                                 {3.0f, 0.2f, 0.2f},
                                                 {3.76f, 0.15f, 0.14f},
                                                 {4.07f, 0.12f, 0.12f}}};

// Tiny bell glints scattered over [from, to); `rising` climbs through them.
void addSparkles(Buffer& out, float from, float to, int count, float gain, bool rising,
                 Noise& noise);

// Horns: each note is two detuned saws, and the section shares one filter
// that opens on the attack, so a chord swells together like brass players.
struct Horn {
  float at;
  float seconds;
  float gain;  // per note
};

// Plays `notes` (MIDI, at most four) together as one horn chord.
void addHorns(Buffer& out, const Horn& horn, std::span<const float> notes);

// A reed flute (ney-like): a few harmonics, breath noise, glides between
// notes and a vibrato that blooms on long notes.
struct Tone {
  float at;
  float seconds;
  float hz;
  bool slur = false;  // joined to the note before, without a new breath accent
};

// Plays `tones` as one breath-joined phrase.
void addReedPhrase(Buffer& out, std::span<const Tone> tones, float gain, Noise& noise);

}  // namespace art::synth
