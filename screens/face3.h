#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Face look 3 of the static avatar (unlockfaces 3): umber, round, gold dots.
class Face3 final : public AvatarPart {
  KENO_KIND(Face3)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarFace3, 0, kFaceLayer); }
};

}  // namespace screens
