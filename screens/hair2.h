#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Hair look 2 of the static avatar (unlockhairs 2): the vulture crown.
class Hair2 final : public AvatarPart {
  KENO_KIND(Hair2)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarHair2, 0, kHairLayer); }
};

}  // namespace screens
