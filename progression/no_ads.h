#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The picture of the no-ads switch.
class NoAds final : public UnlockPreview {
  KENO_KIND(NoAds)

 public:
  static constexpr Look kLook{art::kNoAdsIcon, kNoAdsLevel, -10, 47};
  NoAds() : UnlockPreview(kLook) {}
};

}  // namespace progression
