#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Hair look 4 of the static avatar (unlockhairs 4): a lotus circlet on her own bob.
class Hair4 final : public UnlockPreview {
  KENO_KIND(Hair4)

 public:
  static constexpr Look kLook{art::kAvatarHair4, kHairsLevel, 14, 27, screens::kHairLayer};
  Hair4() : UnlockPreview(kLook) {}
};

}  // namespace progression
