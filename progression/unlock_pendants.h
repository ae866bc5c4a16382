#pragma once
#include "progression/unlock_cycler.h"
#include "progression/unlock_levels.h"

namespace progression {

// Steps the avatar's pendant through its five looks, from level 90.
class UnlockPendants final : public UnlockCycler {
  KENO_KIND(UnlockPendants)

 public:
  UnlockPendants() : UnlockCycler(state::SaveKey::unlockpendants, kPendantsLevel) {}
};

}  // namespace progression
