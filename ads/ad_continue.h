#pragma once
#include "state/game.h"

namespace ads {

// The continue button on the session overlay: it gives way to the spinner
// and asks for the interstitial 1.5 s later.
class AdContinue final : public state::GameObject {
  KENO_KIND(AdContinue)

 public:
  static constexpr double kInterstitialDelay = 1.5;

  void onCreate() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace ads
