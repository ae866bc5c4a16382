#pragma once
#include "state/game.h"

namespace screens {

// The wipe-in: the curtain of the wipe-out drawn back off the screen just
// entered. On the title screen its end closes the round trip (comingfromhome 0).
class TransitionsIn final : public state::GameObject {
  KENO_KIND(TransitionsIn)

 public:
  void onCreate() override;
  void onAnimationEnd() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
