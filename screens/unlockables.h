#pragma once
#include "state/game.h"

namespace screens {

// The title screen's way to the unlockables screen, through the wipe.
class Unlockables final : public state::GameObject {
  KENO_KIND(Unlockables)

 public:
  void onCreate() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
