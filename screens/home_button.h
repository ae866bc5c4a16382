#pragma once
#include "platform/world.h"
#include "state/game.h"

namespace screens {

// The game screen's way back to the title screen.
class HomeButton final : public state::GameObject {
  KENO_KIND(HomeButton)

 public:
  void onCreate() override;
  void onPress() override;
};

// Every way off the game screen (Home, the unlockables key, the back key) is
// refused while the interstitial overlay is up or a card is being played.
bool leavingGameScreenRefused(const platform::World& world, const state::GameState& s);
// Ends what the game screen had running (the card's read-outs, automatic
// rolling, the level flashing, the banner) and moves to `to`.
void leaveGameScreen(state::Game& game, const platform::Screen& to);

}  // namespace screens
