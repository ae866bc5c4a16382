#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Face look 2 of the static avatar (unlockfaces 2): copper, heart-shaped, bronzed.
class Face2 final : public UnlockPreview {
  KENO_KIND(Face2)

 public:
  static constexpr Look kLook{art::kAvatarFace2, kFacesLevel, 14, 27, screens::kFaceLayer};
  Face2() : UnlockPreview(kLook) {}
};

}  // namespace progression
