#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Hair look 1 of the static avatar (unlockhairs 1): the striped nemes.
class Hair1 final : public AvatarPart {
  KENO_KIND(Hair1)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarHair1, 0, kHairLayer); }
};

}  // namespace screens
