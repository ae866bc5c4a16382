// The catalogue behind art/sounds.h: every sound's name, how it is made, how
// loud it ends up, and the final 16-bit conversion.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/sounds.h"
#include "art/sounds/building_blocks.h"
#include "art/sounds/effects.h"
#include "art/sounds/spoken_words.h"
#include "art/sounds/tune.h"

namespace art {

namespace {

using synth::Buffer;
using synth::peakOf;
using synth::samplesFor;
using synth::smoothstep;

struct Recipe {
  const char* name;
  Buffer (*make)();
  // Loud cues sit at -6 dBFS, everything else at -7.5: the busiest moment (a win
  // on the last ball opening the bonus) stacks four cues and must not clip.
  float peakDb;
  float fadeOutSeconds;  // long enough to hide a cut-off tail
};

constexpr std::array<Recipe, kSoundCount> kRecipes{{
    {"MenuSelect", synth::menuSelect, -7.5f, 0.01f},
    {"Ding", synth::ding, -7.5f, 0.05f},
    {"Dong", synth::dong, -7.5f, 0.04f},
    {"Win", synth::win, -6.0f, 0.25f},
    {"WinJackpot", synth::winJackpot, -6.0f, 0.4f},
    {"Lose", synth::lose, -7.5f, 0.05f},
    {"Bonus", synth::bonus, -6.0f, 0.35f},
    {"DoorCreak", synth::doorCreak, -7.5f, 0.1f},
    {"DoorClose", synth::doorClose, -6.0f, 0.15f},
    {"BonusTimeVoice", synth::bonusTimeVoice, -7.5f, 0.05f},
    {"Strumming", synth::strumming, -7.5f, 0.3f},
    {"HappyLevelUp", synth::happyLevelUp, -7.5f, 0.2f},
    {"HappyLevelUpNewItem", synth::happyLevelUpNewItem, -7.5f, 0.35f},
    {"EgyptianMusic1", synth::egyptianMusic1, -7.5f, 0.1f},
    {"GoodLuck", synth::goodLuck, -7.5f, 0.05f},
    {"Waiting", synth::waiting, -7.5f, 0.05f},
    {"Nice", synth::nice, -7.5f, 0.05f},
    {"Sweet", synth::sweet, -7.5f, 0.05f},
    {"Bummer", synth::bummer, -7.5f, 0.05f},
    {"Darn", synth::darn, -7.5f, 0.05f},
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
