#pragma once
#include "art/screen_sprites.h"
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The unlockables screen's pictures that are a picture and nothing more: each
// is badged with a lock until its level. One row each; every one is a kind of
// its own under the name scripts and tests count it by.
#define KENO_UNLOCK_PICTURE(Name, picture, level, badgeDx, badgeDy) \
  class Name final : public UnlockPreview {                         \
    KENO_KIND(Name)                                                 \
                                                                    \
   public:                                                          \
    static constexpr Look kLook{picture, level, badgeDx, badgeDy};  \
    Name() : UnlockPreview(kLook) {}                                \
  };

// The previews of the five marker styles, each on its tile, which carries the
// badge: 1 the sun, 2 the flag, 3 the lion, 4 the pyramid, 5 the dog head.
KENO_UNLOCK_PICTURE(ScarabSun, art::kMarkerSun, kSunMarkerLevel, 0, 0)
KENO_UNLOCK_PICTURE(ScarabFlaag, art::kMarkerFlag, kFlagMarkerLevel, 0, 0)
KENO_UNLOCK_PICTURE(ScarabLion, art::kMarkerLion, kLionMarkerLevel, 0, 0)
KENO_UNLOCK_PICTURE(ScarabPyramid, art::kMarkerPyramid, kPyramidMarkerLevel, 0, 0)
KENO_UNLOCK_PICTURE(ScarabDog, art::kMarkerDogHead, kDogHeadMarkerLevel, 0, 0)

// The pictures of the features switched on beside them: automatic rolling,
// the hidden $100 coin value and the no-ads switch. (The random bonuses' and
// the animated avatar's pictures bring their help buttons: ran_bon.h,
// animated_neska.h.)
KENO_UNLOCK_PICTURE(AutoRolling, art::kAutoRollingIcon, kAutoRollingLevel, -10, 47)
KENO_UNLOCK_PICTURE(HiddenBiggerBet, art::kHiddenBetIcon, kHiddenBetLevel, -10, 47)
KENO_UNLOCK_PICTURE(NoAds, art::kNoAdsIcon, kNoAdsLevel, -10, 47)
#undef KENO_UNLOCK_PICTURE

}  // namespace progression
