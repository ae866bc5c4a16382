#pragma once
#include "progression/feature_switch.h"
#include "progression/unlock_levels.h"

namespace progression {

// The switches of the unlockables screen, one row each: the saved switch it
// turns and the level it works from. Every one is a kind of its own under the
// name scripts press it by.
#define KENO_FEATURE_SWITCH(Name, key, level)             \
  class Name final : public FeatureSwitch {               \
    KENO_KIND(Name)                                       \
                                                          \
   public:                                                \
    Name() : FeatureSwitch(state::SaveKey::key, level) {} \
  };

// Random bonuses after a losing card.
KENO_FEATURE_SWITCH(ActivateRanBon, unlockrandombonuses, kRandomBonusesLevel)
// The automatic-rolling button on the game screen.
KENO_FEATURE_SWITCH(ActivateAutoRolling, unlockautoroll, kAutoRollingLevel)
// The animated avatar on the game screen.
KENO_FEATURE_SWITCH(ActivateAnimatedNeska, unlockanimatedneska, kAnimatedNeskaLevel)
// The hidden $100 coin value on the title screen.
KENO_FEATURE_SWITCH(ActivateHiddenBet, unlockhiddenbet, kHiddenBetLevel)
// No advertisements.
KENO_FEATURE_SWITCH(ActivateNoAds, unlocknoads, kNoAdsLevel)
#undef KENO_FEATURE_SWITCH

}  // namespace progression
