#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// Switches the animated avatar on the game screen on and off, from level 500.
class ActivateAnimatedNeska final : public FeatureSwitch {
  KENO_KIND(ActivateAnimatedNeska)

 public:
  ActivateAnimatedNeska()
      : FeatureSwitch(state::SaveKey::unlockanimatedneska, kAnimatedNeskaLevel) {}
};

}  // namespace progression
