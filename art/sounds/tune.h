#pragma once
#include "art/sounds/building_blocks.h"

// The title tune: D double-harmonic over a drone and a maqsum drum rhythm,
// laid out as intro, A, A', B, A and a held ending; 36 seconds, played once.
namespace art::synth {

Buffer egyptianMusic1();

}  // namespace art::synth
