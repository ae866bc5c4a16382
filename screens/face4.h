#pragma once
#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// Face look 4 of the static avatar (unlockfaces 4): ebony, long, gold lines.
class Face4 final : public AvatarPart {
  KENO_KIND(Face4)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override { show(art::kAvatarFace4, 0, kFaceLayer); }
};

}  // namespace screens
