#pragma once
#include "art/sounds/building_blocks.h"

// The avatar's words and the bonus round's announcer, spoken by the formant
// voice (art/sounds/voice.h). They stand in for recordings of a real voice.
namespace art::synth {

Buffer bonusTimeVoice();
Buffer goodLuck();
Buffer waiting();
Buffer nice();
Buffer sweet();
Buffer bummer();
Buffer darn();

}  // namespace art::synth
