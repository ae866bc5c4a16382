#pragma once
#include "state/game.h"

namespace progression {

// The level-up banner: rises from the bottom, rests against the pay panel for
// five seconds with its fanfare, then flies off to the left. Its picture is
// drawn up and to the left of the object, so that at rest it fills the free
// space under the pay rows instead of the MARKED box and the card.
class NeskaFlying final : public state::GameObject {
  KENO_KIND(NeskaFlying)

 public:
  void onCreate() override;
  void onCollision(platform::Object& other) override;
  void onTimer(int timer) override;
  void onLeaveScreen() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace progression
