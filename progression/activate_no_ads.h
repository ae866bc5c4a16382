#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// The no-ads switch, on and off, from level 999.
class ActivateNoAds final : public FeatureSwitch {
  KENO_KIND(ActivateNoAds)

 public:
  ActivateNoAds() : FeatureSwitch(state::SaveKey::unlocknoads, kNoAdsLevel) {}
};

}  // namespace progression
