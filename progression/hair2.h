#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Hair look 2 of the static avatar (unlockhairs 2): the vulture crown.
class Hair2 final : public UnlockPreview {
  KENO_KIND(Hair2)

 public:
  static constexpr Look kLook{art::kAvatarHair2, kHairsLevel, 14, 27, screens::kHairLayer};
  Hair2() : UnlockPreview(kLook) {}
};

}  // namespace progression
