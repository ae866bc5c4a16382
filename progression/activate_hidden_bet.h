#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// Switches the hidden $100 coin value on the title screen on and off, from level 750.
class ActivateHiddenBet final : public FeatureSwitch {
  KENO_KIND(ActivateHiddenBet)

 public:
  ActivateHiddenBet() : FeatureSwitch(state::SaveKey::unlockhiddenbet, kHiddenBetLevel) {}
};

}  // namespace progression
