#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Face look 1 of the static avatar (unlockfaces 1): sand, oval, rose blush.
class Face1 final : public AvatarPart {
  KENO_KIND(Face1)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarFace1, 0, kFaceLayer); }
};

}  // namespace screens
