#pragma once
#include "art/avatar_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_layers.h"

namespace progression {

// Hair look 1 of the static avatar (unlockhairs 1): the striped nemes. On the unlockables
// screen it is also the preview of the hairs.
class Hair1 final : public UnlockPreview {
  KENO_KIND(Hair1)

 public:
  static constexpr Look kLook{art::kAvatarHair1, kHairsLevel, 14, 27, screens::kHairLayer};
  Hair1() : UnlockPreview(kLook) {}

 protected:
  // As the preview of the hairs it shows the one chosen; in the static avatar
  // it exists only when look 1 is the choice, so it draws look 1 there.
  platform::SpriteId shownPicture() const override {
    return chosenOf(art::kAvatarHair1, gs().unlockhairs);
  }
};

}  // namespace progression
