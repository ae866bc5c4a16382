#pragma once
#include "art/screen_sprites.h"
#include "progression/help_button.h"
#include "progression/info_box_small.h"

namespace progression {

// The random bonuses' help button, beside their picture.
class ShowTinyHelp final : public PanelHelpButton<InfoBoxSmall> {
  KENO_KIND(ShowTinyHelp)

 public:
  ShowTinyHelp() : PanelHelpButton(art::kTinyHelpButton, &state::GameState::showinginfo2, -5) {}
};

}  // namespace progression
