#pragma once
#include "art/sounds/building_blocks.h"

// The avatar's words and the bonus round's announcer, spoken by the formant
// voice (art/sounds/voice.h). The game plays the recordings of these lines
// (art/voice_lines.h) and falls back on these where a recording is missing or
// damaged.
namespace art::synth {

Buffer bonusTimeVoice();
Buffer goodLuck();
Buffer waiting();
Buffer nice();
Buffer sweet();
Buffer bummer();
Buffer darn();

}  // namespace art::synth
