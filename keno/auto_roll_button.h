#pragma once
#include "state/game.h"

namespace keno {

// Switches automatic rolling on (starting a card) or off. It stands on the
// game screen only while the feature is switched on.
class AutoRollButton final : public state::GameObject {
  KENO_KIND(AutoRollButton)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;

 private:
  void switchOn();
  bool cardUnderWay() const;
};

}  // namespace keno
