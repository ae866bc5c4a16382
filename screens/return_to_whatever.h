#pragma once
#include "state/game.h"

namespace screens {

// The unlockables screen's back button: to the title screen through the wipe
// when the screen was opened from there, otherwise straight to the game screen.
class ReturnToWhatever final : public state::GameObject {
  KENO_KIND(ReturnToWhatever)

 public:
  void onCreate() override;
  void onPress() override;
};

// The back button's move without its click; the back key of the screen makes it too.
// Refused while a wipe-out runs.
bool leavingUnlockablesRefused(const platform::World& world);
void leaveUnlockables(platform::World& world, state::GameState& s);

}  // namespace screens
