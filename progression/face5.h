#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Face look 5 of the static avatar (unlockfaces 5): ivory, square-jawed, malachite jewel.
class Face5 final : public UnlockPreview {
  KENO_KIND(Face5)

 public:
  static constexpr Look kLook{art::kAvatarFace5, kFacesLevel, 14, 27, screens::kFaceLayer};
  Face5() : UnlockPreview(kLook) {}
};

}  // namespace progression
