#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Hair look 3 of the static avatar (unlockhairs 3): the braided wig.
class Hair3 final : public AvatarPart {
  KENO_KIND(Hair3)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarHair3, 0, kHairLayer); }
};

}  // namespace screens
