#pragma once
#include "progression/unlock_cycler.h"
#include "progression/unlock_levels.h"

namespace progression {

// Steps the avatar's eyes through its five looks, from level 30.
class UnlockEyes final : public UnlockCycler {
  KENO_KIND(UnlockEyes)

 public:
  UnlockEyes() : UnlockCycler(state::SaveKey::unlockeyes, kEyesLevel) {}
};

}  // namespace progression
