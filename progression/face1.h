#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// Face look 1 of the avatar; on the unlockables screen, the preview of the faces.
class Face1 final : public UnlockPreview {
  KENO_KIND(Face1)

 public:
  static constexpr Look kLook{art::kAvatarFace1, kFacesLevel, 14, 27, -1};
  Face1() : UnlockPreview(kLook) {}
};

}  // namespace progression
