#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Face look 3 of the static avatar (unlockfaces 3): umber, round, gold dots.
class Face3 final : public UnlockPreview {
  KENO_KIND(Face3)

 public:
  static constexpr Look kLook{art::kAvatarFace3, kFacesLevel, 14, 27, screens::kFaceLayer};
  Face3() : UnlockPreview(kLook) {}
};

}  // namespace progression
