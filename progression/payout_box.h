#pragma once
#include "state/game.h"

namespace progression {

// The pay-table panel of the game screen, where the level-up banner comes to
// rest. The board draws the panel; this object is its extent.
class PayoutBox final : public state::GameObject {
  KENO_KIND(PayoutBox)

 public:
  static constexpr int kWidth = 200, kHeight = 320;
  void onCreate() override { setBox(0, 0, kWidth, kHeight); }
};

}  // namespace progression
