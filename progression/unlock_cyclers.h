#pragma once
#include "progression/unlock_cycler.h"
#include "progression/unlock_levels.h"

namespace progression {

// The buttons that step a part of the avatar through its five looks, one row
// each: the saved look it steps and the level it works from. Every one is a
// kind of its own under the name scripts press it by.
#define KENO_UNLOCK_CYCLER(Name, key, level)             \
  class Name final : public UnlockCycler {               \
    KENO_KIND(Name)                                      \
                                                         \
   public:                                               \
    Name() : UnlockCycler(state::SaveKey::key, level) {} \
  };

KENO_UNLOCK_CYCLER(UnlockEyes, unlockeyes, kEyesLevel)
KENO_UNLOCK_CYCLER(UnlockMouths, unlockmouths, kMouthsLevel)
KENO_UNLOCK_CYCLER(UnlockPendants, unlockpendants, kPendantsLevel)
#undef KENO_UNLOCK_CYCLER

}  // namespace progression
