#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Hair look 5 of the static avatar (unlockhairs 5): horns and sun disc on a lapis wig.
class Hair5 final : public AvatarPart {
  KENO_KIND(Hair5)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarHair5, 0, kHairLayer); }
};

}  // namespace screens
