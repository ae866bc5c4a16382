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

 protected:
  // As the preview of the faces it shows the one chosen; in the static avatar
  // it exists only when look 1 is the choice, so it draws look 1 there.
  platform::SpriteId shownPicture() const override {
    return chosenOf(art::kAvatarFace1, gs().unlockfaces);
  }
};

}  // namespace progression
