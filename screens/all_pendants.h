#pragma once
#include <algorithm>

#include "art/avatar_sprites.h"
#include "screens/avatar_layers.h"
#include "screens/avatar_part.h"

namespace screens {

// The static avatar's pendant: frame k shows look k of unlockpendants (frame 0 is empty).
class AllPendants final : public AvatarPart {
  KENO_KIND(AllPendants)

 public:
  using AvatarPart::AvatarPart;
  void onCreate() override {
    show(art::kAvatarPendants, std::clamp(gs().unlockpendants, 0, 5), kFeatureLayer);
  }
};

}  // namespace screens
