#pragma once
#include "state/game.h"

namespace ads {

// The session overlay shown before an interstitial advertisement: its own
// picture with the play since start-up over it (dollars wagered, dollars won,
// the payback percentage) until the continue press puts up the spinner. While
// it is up the bet buttons, the speed button, the credit switch, the sound
// switch and the ways off the game screen are refused.
class AdTransparent final : public state::GameObject {
  KENO_KIND(AdTransparent)

 public:
  static constexpr int kLayer = -7;  // over the game, under its own buttons

  void onCreate() override;
  void onStep() override;
  void onDraw(platform::Canvas& canvas) override;

  // Dollars won per hundred wagered; 0 before anything is wagered.
  static double paybackPercent(double won, double wagered);

 private:
  void drawFigures(platform::Canvas& canvas) const;
};

}  // namespace ads
