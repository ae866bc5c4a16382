#pragma once
#include "state/game.h"

namespace keno {

// The START button. Its twelve timers carry a whole card: the draw, the
// settlement, the bonus round, the interstitial and automatic rolling.
class StartRoll final : public state::GameObject {
  KENO_KIND(StartRoll)

 public:
  // What each timer does.
  enum Timer {
    kDrawBall = 0,
    kSettle = 1,
    kBonusBegin = 2,
    kBonusBall = 3,
    kBonusSettle = 4,
    kBonusNextPlay = 5,
    kBonusEnd = 6,
    kOverlayShow = 7,
    kInterstitialShow = 8,
    kInterstitialEnd = 9,
    kPostLoss = 10,
    kRandomBonusOrNextCard = 11,
  };

  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  bool refused() const;
};

}  // namespace keno
