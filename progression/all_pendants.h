#pragma once
#include "art/avatar_sprites.h"
#include "progression/part_preview.h"
#include "progression/unlock_levels.h"
#include "screens/avatar_layers.h"

namespace progression {

// The avatar's pendant, on frame k for look k; on the unlockables screen, its preview.
class AllPendants final : public PartPreview {
  KENO_KIND(AllPendants)

 public:
  static constexpr Look kLook{art::kAvatarPendants, kPendantsLevel, 14, 30, screens::kFeatureLayer};
  AllPendants() : PartPreview(kLook, state::SaveKey::unlockpendants) {}
};

}  // namespace progression
