#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// Puts the automatic-rolling button on the game screen, or takes it off, from level 400.
class ActivateAutoRolling final : public FeatureSwitch {
  KENO_KIND(ActivateAutoRolling)

 public:
  ActivateAutoRolling() : FeatureSwitch(state::SaveKey::unlockautoroll, kAutoRollingLevel) {}
};

}  // namespace progression
