#pragma once
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The preview of marker style 2, the flag, on its tile.
class ScarabFlaag final : public UnlockPreview {
  KENO_KIND(ScarabFlaag)

 public:
  static constexpr Look kLook{art::kMarkerFlag, kFlagMarkerLevel, 0, 0};
  ScarabFlaag() : UnlockPreview(kLook) {}
};

}  // namespace progression
