#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// Hair look 1 of the avatar; on the unlockables screen, the preview of the hairs.
class Hair1 final : public UnlockPreview {
  KENO_KIND(Hair1)

 public:
  static constexpr Look kLook{art::kAvatarHair1, kHairsLevel, 14, 27, -3};
  Hair1() : UnlockPreview(kLook) {}
};

}  // namespace progression
