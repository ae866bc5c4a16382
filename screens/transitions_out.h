#pragma once
#include "state/game.h"

namespace screens {

// The wipe-out between the title screen and the unlockables screen: a curtain
// drawn over the screen being left; the move happens when it has closed.
class TransitionsOut final : public state::GameObject {
  KENO_KIND(TransitionsOut)

 public:
  void onCreate() override;
  void onAnimationEnd() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
