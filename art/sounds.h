#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio.h"

// The game's sounds. None ship as files: each is synthesised in code when the
// game starts (art/sounds/), so the catalogue costs no disk space and stays
// deterministic.
namespace art {

enum Sound : platform::SoundId {
  kMenuSelect,
  kDing,  // a drawn ball the player marked
  kDong,  // a drawn ball the player did not mark
  kWin,
  kWinJackpot,
  kLose,
  kBonus,
  kDoorCreak,
  kDoorClose,
  kBonusTimeVoice,
  kStrumming,
  kHappyLevelUp,
  kHappyLevelUpNewItem,
  kEgyptianMusic1,  // the title tune, played once
  kGoodLuck,
  kWaiting,
  kNice,
  kSweet,
  kBummer,
  kDarn,
  kSoundCount
};

// The sound's name, e.g. "MenuSelect"; also the stem of its file when rendered.
const char* soundName(Sound s);

// Mono samples at platform::kSampleRate. The same sound always yields the same
// samples. Returns nothing for an id outside the catalogue.
std::vector<std::int16_t> synthesize(Sound s);

}  // namespace art
