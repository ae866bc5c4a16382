#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// Switches random bonuses after a losing card on and off, from level 250.
class ActivateRanBon final : public FeatureSwitch {
  KENO_KIND(ActivateRanBon)

 public:
  ActivateRanBon() : FeatureSwitch(state::SaveKey::unlockrandombonuses, kRandomBonusesLevel) {}
};

}  // namespace progression
