#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The picture of the hidden $100 coin value.
class HiddenBiggerBet final : public UnlockPreview {
  KENO_KIND(HiddenBiggerBet)

 public:
  static constexpr Look kLook{art::kHiddenBetIcon, kHiddenBetLevel, -10, 47};
  HiddenBiggerBet() : UnlockPreview(kLook) {}
};

}  // namespace progression
