#pragma once
#include "state/game.h"

namespace screens {

// The one line that tells the player what start-up did with a card the last
// run left in play (refunded, or its bonus winnings paid). It shows on the
// first title screen for a while and then is gone for good.
class StartUpNotice final : public state::GameObject {
  KENO_KIND(StartUpNotice)

 public:
  static constexpr double kShownSeconds = 8.0;
  void onCreate() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
