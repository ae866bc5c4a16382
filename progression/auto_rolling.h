/*
 * Supplies UnlockPreview with one constant look and leaves the behaviour to that base.
 */
#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"

namespace progression {

// The picture of automatic rolling.
class AutoRolling final : public UnlockPreview {
  KENO_KIND(AutoRolling)

 public:
  // Static, so it exists before the base constructor takes it.
  static constexpr Look kLook{art::kAutoRollingIcon, kAutoRollingLevel, -10, 47};
  AutoRolling() : UnlockPreview(kLook) {}
};

}  // namespace progression
