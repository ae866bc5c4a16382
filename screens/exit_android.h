#pragma once
#include "state/game.h"

namespace screens {

// The title screen's exit button: ends the game.
class ExitAndroid final : public state::GameObject {
  KENO_KIND(ExitAndroid)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace screens
