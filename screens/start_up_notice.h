#pragma once
#include "state/game.h"

namespace screens {

// The lines that tell the player what start-up did: with a card the last run
// left in play (refunded, or its bonus winnings paid), with a save it could
// not read as written (kept aside). They show on the first title screen for a
// while and then are gone for good.
class StartUpNotice final : public state::GameObject {
  KENO_KIND(StartUpNotice)

 public:
  static constexpr double kShownSeconds = 8.0;
  void onCreate() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
