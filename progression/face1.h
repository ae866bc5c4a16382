#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Face look 1 of the static avatar (unlockfaces 1): sand, oval, rose blush. On the unlockables
// screen it is also the preview of the faces.
class Face1 final : public UnlockPreview {
  KENO_KIND(Face1)

 public:
  static constexpr Look kLook{art::kAvatarFace1, kFacesLevel, 14, 27, screens::kFaceLayer};
  Face1() : UnlockPreview(kLook) {}
};

}  // namespace progression
