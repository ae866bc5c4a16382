#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_chooser.h"
#include "progression/unlock_levels.h"

namespace progression {

// The five hair looks of the avatar, from level 175. There is no way back to no hair.
template <int Look>
class HairChooser : public UnlockChooser {
 protected:
  HairChooser() : UnlockChooser(art::kLookButton, state::SaveKey::unlockhairs, Look, kHairsLevel) {}
  std::string_view label() const override { return {&kNumerals[Look], 1}; }

 private:
  static constexpr char kNumerals[] = "012345";
};

class UnlockHairs1 final : public HairChooser<1> {
  KENO_KIND(UnlockHairs1)
};
class UnlockHairs2 final : public HairChooser<2> {
  KENO_KIND(UnlockHairs2)
};
class UnlockHairs3 final : public HairChooser<3> {
  KENO_KIND(UnlockHairs3)
};
class UnlockHairs4 final : public HairChooser<4> {
  KENO_KIND(UnlockHairs4)
};
class UnlockHairs5 final : public HairChooser<5> {
  KENO_KIND(UnlockHairs5)
};

}  // namespace progression
