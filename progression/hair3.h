#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Hair look 3 of the static avatar (unlockhairs 3): the braided wig.
class Hair3 final : public UnlockPreview {
  KENO_KIND(Hair3)

 public:
  static constexpr Look kLook{art::kAvatarHair3, kHairsLevel, 14, 27, screens::kHairLayer};
  Hair3() : UnlockPreview(kLook) {}
};

}  // namespace progression
