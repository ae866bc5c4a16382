#pragma once
#include "art/avatar_sprites.h"
#include "progression/part_preview.h"
#include "progression/unlock_levels.h"
#include "screens/avatar_layers.h"

namespace progression {

// The avatar's mouth, on frame k for look k; on the unlockables screen, its preview.
class AllMouths final : public PartPreview {
  KENO_KIND(AllMouths)

 public:
  static constexpr Look kLook{art::kAvatarMouths, kMouthsLevel, 14, 7, screens::kFeatureLayer};
  AllMouths() : PartPreview(kLook, state::SaveKey::unlockmouths) {}
};

}  // namespace progression
