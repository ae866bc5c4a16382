#pragma once
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The preview of marker style 3, the lion, on its tile.
class ScarabLion final : public UnlockPreview {
  KENO_KIND(ScarabLion)

 public:
  static constexpr Look kLook{art::kMarkerLion, kLionMarkerLevel, 0, 0};
  ScarabLion() : UnlockPreview(kLook) {}
};

}  // namespace progression
