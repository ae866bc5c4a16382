#pragma once
#include "state/game.h"

namespace progression {

// The avatar. On the game screen it also carries the level panel, and on
// every screen it stands on it notices a level-up the frame it is earned.
class NeskaAvatarTemplate final : public state::GameObject {
  KENO_KIND(NeskaAvatarTemplate)

 public:
  void onCreate() override;
  void onStep() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void levelUp();
  void drawLevelPanel(platform::Canvas& canvas) const;
};

}  // namespace progression
