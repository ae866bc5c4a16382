#pragma once
#include "state/game.h"

namespace screens {

// The animated avatar wishes good luck as the game screen opens, then stands idle.
class NeskaTalkGoodLuck final : public state::GameObject {
  KENO_KIND(NeskaTalkGoodLuck)

 public:
  static constexpr double kSeconds = 1.0;

  void onCreate() override;
  void onTimer(int timer) override;
};

}  // namespace screens
