#pragma once
#include "art/screen_sprites.h"
#include "progression/help_button.h"
#include "progression/help_panels.h"

namespace progression {

// The help button of the unlock catalogue. It also lays the three white dishes
// on which the eyes, the mouth and the pendant are previewed.
class ShiowUnlockableLevels final : public PanelHelpButton<InfoBox> {
  KENO_KIND(ShiowUnlockableLevels)

 public:
  // Behind the part previews (layer -2), in front of the backdrop.
  ShiowUnlockableLevels()
      : PanelHelpButton(art::kCatalogueButton, &state::GameState::showinginfo, 0) {}
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace progression
