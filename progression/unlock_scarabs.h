#pragma once
#include "art/screen_sprites.h"
#include "progression/unlock_chooser.h"
#include "progression/unlock_levels.h"

namespace progression {

// The marker looks that the game screen puts on drawn numbers: the default
// one, never locked, and five styles earned by level. Each style's tile
// carries its preview; the default tile draws its marker itself.
template <int Style, int Level>
class MarkerChooser : public UnlockChooser {
 protected:
  MarkerChooser() : UnlockChooser(art::kMarkerTile, state::SaveKey::unlockscarab, Style, Level) {}
};

class UnlockScarabsDefault final : public MarkerChooser<0, 0> {
  KENO_KIND(UnlockScarabsDefault)

 public:
  void onDraw(platform::Canvas& canvas) override;
};

class UnlockScarabs1 final : public MarkerChooser<1, kSunMarkerLevel> {
  KENO_KIND(UnlockScarabs1)
};
class UnlockScarabs2 final : public MarkerChooser<2, kFlagMarkerLevel> {
  KENO_KIND(UnlockScarabs2)
};
class UnlockScarabs3 final : public MarkerChooser<3, kLionMarkerLevel> {
  KENO_KIND(UnlockScarabs3)
};
class UnlockScarabs4 final : public MarkerChooser<4, kPyramidMarkerLevel> {
  KENO_KIND(UnlockScarabs4)
};
class UnlockScarabs5 final : public MarkerChooser<5, kDogHeadMarkerLevel> {
  KENO_KIND(UnlockScarabs5)
};

}  // namespace progression
