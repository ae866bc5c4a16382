#pragma once
#include "state/game.h"

namespace screens {

// The avatar. At screen start it builds its form: the animated clips on the
// game screen once they are unlocked, else the body with the chosen looks laid
// over it. On the game screen it also carries the level panel, and on every
// screen it stands on it notices a level-up the frame it is earned.
class NeskaAvatarTemplate final : public state::GameObject {
  KENO_KIND(NeskaAvatarTemplate)

 public:
  // Where the animated avatar leaves the body picture: off the screen.
  static constexpr double kAsideX = -200;
  static constexpr double kAsideY = 0;

  // `scale` sizes the static avatar: the body and every look built on it.
  explicit NeskaAvatarTemplate(double scale = 1.0) : scale_(scale) {}

  void onCreate() override;
  void onScreenStart() override;
  void onStep() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;
  double scale() const { return scale_; }

 private:
  void startTheAnimatedAvatar();
  void buildTheStaticAvatar();
  void levelUp();
  void drawLevelPanel(platform::Canvas& canvas) const;

  double scale_;
};

}  // namespace screens
