#pragma once
#include "art/screen_sprites.h"
#include "progression/help_button.h"
#include "progression/info_box_small3.h"

namespace progression {

// The animated avatar's help button, beside its picture.
class ShowTinyHelpAC final : public PanelHelpButton<InfoBoxSmall3> {
  KENO_KIND(ShowTinyHelpAC)

 public:
  ShowTinyHelpAC() : PanelHelpButton(art::kTinyHelpButton, &state::GameState::showinginfo3, -5) {}
};

}  // namespace progression
