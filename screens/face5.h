#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Face look 5 of the static avatar (unlockfaces 5): ivory, square-jawed, malachite jewel.
class Face5 final : public AvatarPart {
  KENO_KIND(Face5)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarFace5, 0, kFaceLayer); }
};

}  // namespace screens
