#pragma once
#include <algorithm>

#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// The static avatar's eyes: frame k shows look k of unlockeyes (frame 0 is empty).
class AllEyes final : public AvatarPart {
  KENO_KIND(AllEyes)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override {
    show(art::kAvatarEyes, std::clamp(gs().unlockeyes, 0, 5), kFeatureLayer);
  }
};

}  // namespace screens
