#pragma once
#include "state/game.h"

namespace screens {

// The wipe-out between the title screen and the unlockables or statistics
// screen: a curtain drawn over the screen being left; the move happens when it
// has closed.
class TransitionsOut final : public state::GameObject {
  KENO_KIND(TransitionsOut)

 public:
  void onCreate() override;
  void onAnimationEnd() override;
  void onDraw(platform::Canvas& canvas) override;
  // From the title screen it leads to the unlockables screen unless told otherwise.
  void leadTo(const platform::Screen& screen) { leadsTo_ = &screen; }

 private:
  const platform::Screen* leadsTo_ = nullptr;
};

}  // namespace screens
