#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Face look 2 of the static avatar (unlockfaces 2): copper, heart-shaped, bronzed.
class Face2 final : public AvatarPart {
  KENO_KIND(Face2)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarFace2, 0, kFaceLayer); }
};

}  // namespace screens
