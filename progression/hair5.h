#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Hair look 5 of the static avatar (unlockhairs 5): horns and sun disc on a lapis wig.
class Hair5 final : public UnlockPreview {
  KENO_KIND(Hair5)

 public:
  static constexpr Look kLook{art::kAvatarHair5, kHairsLevel, 14, 27, screens::kHairLayer};
  Hair5() : UnlockPreview(kLook) {}
};

}  // namespace progression
