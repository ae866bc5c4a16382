#pragma once
#include "state/game.h"

namespace keno {

// The draw speed: slow, middle, fast, and round again. Its picture shows the speed.
class SpeedPick final : public state::GameObject {
  KENO_KIND(SpeedPick)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
};

}  // namespace keno
