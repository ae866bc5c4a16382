#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_chooser.h"
#include "progression/unlock_levels.h"

namespace progression {

// The five face looks of the avatar, from level 10. There is no way back to no face.
template <int Look>
class FaceChooser : public UnlockChooser {
 protected:
  FaceChooser() : UnlockChooser(art::kLookButton, state::SaveKey::unlockfaces, Look, kFacesLevel) {}
  std::string_view label() const override { return {&kNumerals[Look], 1}; }

 private:
  static constexpr char kNumerals[] = "012345";
};

class UnlockFaces1 final : public FaceChooser<1> {
  KENO_KIND(UnlockFaces1)
};
class UnlockFaces2 final : public FaceChooser<2> {
  KENO_KIND(UnlockFaces2)
};
class UnlockFaces3 final : public FaceChooser<3> {
  KENO_KIND(UnlockFaces3)
};
class UnlockFaces4 final : public FaceChooser<4> {
  KENO_KIND(UnlockFaces4)
};
class UnlockFaces5 final : public FaceChooser<5> {
  KENO_KIND(UnlockFaces5)
};

}  // namespace progression
