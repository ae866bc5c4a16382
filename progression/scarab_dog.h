#pragma once
#include "art/sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The preview of marker style 5, the dog head, on its tile.
class ScarabDog final : public UnlockPreview {
  KENO_KIND(ScarabDog)

 public:
  static constexpr Look kLook{art::kMarkerDogHead, kDogHeadMarkerLevel, 0, 0};
  ScarabDog() : UnlockPreview(kLook) {}
};

}  // namespace progression
