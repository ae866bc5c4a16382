#pragma once
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The preview of marker style 4, the pyramid, on its tile.
class ScarabPyramid final : public UnlockPreview {
  KENO_KIND(ScarabPyramid)

 public:
  static constexpr Look kLook{art::kMarkerPyramid, kPyramidMarkerLevel, 0, 0};
  ScarabPyramid() : UnlockPreview(kLook) {}
};

}  // namespace progression
