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
  void onTimer(int timer) override;

 private:
  enum class Ball { Drawn, Repeated, AllOut };
  bool refused() const;
  Ball drawOneBall(int afterDraw);
  void drawWith(int drawTimer, int afterDraw, int interval);
  // The card.
  void drawBall();
  void settle();
  void postLoss();
  void announceRandomBonus();
  void randomBonusOrNextCard();
  // The bonus round.
  void beginBonus();
  void drawBonusBall();
  void settleBonusPlay();
  void nextBonusPlay();
  void endBonus();
  // The interstitial that follows every twelfth losing card.
  void interstitialStep(int timer);
  void showOverlay();
  void showInterstitial();
  void endInterstitial();
};

}  // namespace keno
