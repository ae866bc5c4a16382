#pragma once
#include "state/game.h"

namespace screens {

// The game screen's way straight to the unlockables screen, with no wipe.
class UnlockablesKey final : public state::GameObject {
  KENO_KIND(UnlockablesKey)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace screens
