#pragma once
#include <string_view>

#include "art/screen_sprites.h"
#include "progression/unlock_chooser.h"
#include "progression/unlock_levels.h"

namespace progression {

// The buttons that choose one of the five looks of a part of the avatar chosen
// whole (the face, the hair), each labelled with its look's number. There is
// no way back to no look.
template <state::SaveKey Key, int Level, int Look>
class LookChooser : public UnlockChooser {
 protected:
  LookChooser() : UnlockChooser(art::kLookButton, Key, Look, Level) {}
  std::string_view label() const override { return {&kNumerals[Look], 1}; }

 private:
  static constexpr char kNumerals[] = "012345";
};

// One row each: the part's saved choice, its level and the look. Every one is
// a kind of its own under the name scripts press it by.
#define KENO_LOOK_CHOOSER(Name, key, level, look)                           \
  class Name final : public LookChooser<state::SaveKey::key, level, look> { \
    KENO_KIND(Name)                                                         \
  };

KENO_LOOK_CHOOSER(UnlockFaces1, unlockfaces, kFacesLevel, 1)
KENO_LOOK_CHOOSER(UnlockFaces2, unlockfaces, kFacesLevel, 2)
KENO_LOOK_CHOOSER(UnlockFaces3, unlockfaces, kFacesLevel, 3)
KENO_LOOK_CHOOSER(UnlockFaces4, unlockfaces, kFacesLevel, 4)
KENO_LOOK_CHOOSER(UnlockFaces5, unlockfaces, kFacesLevel, 5)
KENO_LOOK_CHOOSER(UnlockHairs1, unlockhairs, kHairsLevel, 1)
KENO_LOOK_CHOOSER(UnlockHairs2, unlockhairs, kHairsLevel, 2)
KENO_LOOK_CHOOSER(UnlockHairs3, unlockhairs, kHairsLevel, 3)
KENO_LOOK_CHOOSER(UnlockHairs4, unlockhairs, kHairsLevel, 4)
KENO_LOOK_CHOOSER(UnlockHairs5, unlockhairs, kHairsLevel, 5)
#undef KENO_LOOK_CHOOSER

}  // namespace progression
