#pragma once
#include <algorithm>

#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// The static avatar's mouth: frame k shows look k of unlockmouths (frame 0 is empty).
class AllMouths final : public AvatarPart {
  KENO_KIND(AllMouths)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override {
    show(art::kAvatarMouths, std::clamp(gs().unlockmouths, 0, 5), kFeatureLayer);
  }
};

}  // namespace screens
