#pragma once
#include "state/game.h"

namespace screens {

// The bonus total over the shut win doors, on a card that says what it is.
class ControllerBonusCreditsShow final : public state::GameObject {
  KENO_KIND(ControllerBonusCreditsShow)

 public:
  void onCreate() override { setLayer(-9); }
  void onDraw(platform::Canvas& canvas) override;

 private:
  void drawCard(platform::Canvas& canvas) const;
};

}  // namespace screens
