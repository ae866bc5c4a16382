#pragma once
#include "state/game.h"

namespace screens {

// The bonus total over the shut win doors.
class ControllerBonusCreditsShow final : public state::GameObject {
  KENO_KIND(ControllerBonusCreditsShow)

 public:
  void onCreate() override { setLayer(-9); }
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
