/*
 * Builds each spoken line as a score: lists of voiced syllables and noise bursts, with times in
 * seconds from the start of the clip, which `speak` turns into samples. The syllables carry pitch
 * and vowel movement and the hisses carry the consonants, so the two lists overlap or abut in time
 * and have to be shifted together. The first argument of `speak` is the clip length; sound past it
 * is cut, so it must exceed the end of the last entry. Each line has its own noise seed, 20 to 26.
 */
#include "art/sounds/spoken_words.h"

#include <array>
#include <vector>

#include "art/sounds/voice.h"

namespace art::synth {

// The second syllable ends at 0.66 + 0.68 = 1.34 s, just inside the 1.4 s clip. The syllables sit
// in a vector because the loop below appends to them.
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
    // The copy is taken before `push_back`, which may move the elements, and `n` was fixed
    // beforehand so the copies are not copied again: two syllables become four. The first one's
    // 150 to 175 Hz glide gets a twin at 75 to 87.5 Hz with gain 0.4.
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
  // The middle burst fills the gap between the syllables, which runs from 0.25 to 0.32 s, and the
  // last one follows the second syllable's end at 0.72 s.
  const std::array<Hiss, 3> hisses{{{0.015f, 0.02f, 1800.0f, 1200.0f, 0.2f},
                                    {0.27f, 0.02f, 3200.0f, 2500.0f, 0.2f},
                                    {0.75f, 0.05f, 2300.0f, 1800.0f, 0.2f}}};
  return speak(0.86f, syllables, hisses, 21);
}

Buffer waiting() {
  // A path with a single target holds that one shape for the whole syllable, so only pitch and
  // level move.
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
  // Starts 0.04 s before the syllable ends at 0.46 s, so the voice fades under the noise without a
  // gap.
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

// One syllable covers the whole word; the repeated kMm targets at 0.42 and 0.52 hold the closed
// shape for about 0.06 s.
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

}  // namespace art::synth
