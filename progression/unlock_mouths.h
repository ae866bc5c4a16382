#pragma once
#include "progression/unlock_cycler.h"
#include "progression/unlock_levels.h"

namespace progression {

// Steps the avatar's mouth through its five looks, from level 70.
class UnlockMouths final : public UnlockCycler {
  KENO_KIND(UnlockMouths)

 public:
  UnlockMouths() : UnlockCycler(state::SaveKey::unlockmouths, kMouthsLevel) {}
};

}  // namespace progression
