#pragma once
#include "art/avatar_sprites.h"
#include "progression/part_preview.h"
#include "progression/unlock_levels.h"
#include "screens/avatar_layers.h"

namespace progression {

// The avatar's eyes, on frame k for look k; on the unlockables screen, their preview.
class AllEyes final : public PartPreview {
  KENO_KIND(AllEyes)

 public:
  static constexpr Look kLook{art::kAvatarEyes, kEyesLevel, 14, 42, screens::kFeatureLayer};
  AllEyes() : PartPreview(kLook, state::SaveKey::unlockeyes) {}
};

}  // namespace progression
