#pragma once
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The preview of marker style 1, the sun, on its tile.
class ScarabSun final : public UnlockPreview {
  KENO_KIND(ScarabSun)

 public:
  static constexpr Look kLook{art::kMarkerSun, kSunMarkerLevel, 0, 0};
  ScarabSun() : UnlockPreview(kLook) {}
};

}  // namespace progression
