#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Face look 4 of the static avatar (unlockfaces 4): ebony, long, gold lines.
class Face4 final : public UnlockPreview {
  KENO_KIND(Face4)

 public:
  static constexpr Look kLook{art::kAvatarFace4, kFacesLevel, 14, 27, screens::kFaceLayer};
  Face4() : UnlockPreview(kLook) {}
};

}  // namespace progression
