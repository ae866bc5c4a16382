#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Hair look 4 of the static avatar (unlockhairs 4): a lotus circlet on her own bob.
class Hair4 final : public AvatarPart {
  KENO_KIND(Hair4)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarHair4, 0, kHairLayer); }
};

}  // namespace screens
