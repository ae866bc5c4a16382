#pragma once
#include "art/screen_sprites.h"
#include "progression/help_button.h"
#include "state/game.h"

namespace progression {

// A help panel's picture on the unlockables screen; ControllerUnlockables
// writes its lines over it.
class InfoPanel : public state::GameObject {
 public:
  // The panel's lines are centred this far right of its left edge.
  static constexpr double kTextCentre = 100;
  void onCreate() override {
    setSprite(picture_);
    setLayer(-5);
  }

 protected:
  explicit InfoPanel(platform::SpriteId picture) : picture_(picture) {}

 private:
  platform::SpriteId picture_;
};

// The panels, one row each: the picture and its place. Every one is a kind of
// its own under the name scripts count it by.
#define KENO_INFO_PANEL(Name, picture, x, y) \
  class Name final : public InfoPanel {      \
    KENO_KIND(Name)                          \
                                             \
   public:                                   \
    static constexpr double kX = x, kY = y;  \
    Name() : InfoPanel(picture) {}           \
  };

// The unlock catalogue (opened by ShiowUnlockableLevels).
KENO_INFO_PANEL(InfoBox, art::kCataloguePanel, 645, 310)
// The random bonuses.
KENO_INFO_PANEL(InfoBoxSmall, art::kSmallPanel, 555, 10)
// The animated avatar.
KENO_INFO_PANEL(InfoBoxSmall3, art::kSmallPanel, 555, 160)
#undef KENO_INFO_PANEL

// The small help buttons beside a picture, one row each: the panel each opens
// and the flag that says it is open.
#define KENO_TINY_HELP(Name, Panel, flag)                                          \
  class Name final : public PanelHelpButton<Panel> {                               \
    KENO_KIND(Name)                                                                \
                                                                                   \
   public:                                                                         \
    Name() : PanelHelpButton(art::kTinyHelpButton, &state::GameState::flag, -5) {} \
  };

// Beside the random bonuses' picture (RanBon).
KENO_TINY_HELP(ShowTinyHelp, InfoBoxSmall, showinginfo2)
// Beside the animated avatar's picture (AnimatedNeska).
KENO_TINY_HELP(ShowTinyHelpAC, InfoBoxSmall3, showinginfo3)
#undef KENO_TINY_HELP

}  // namespace progression
