#pragma once
#include "state/game.h"

namespace screens {

// The title screen's Play button: to the game screen, fading the title music.
class Play final : public state::GameObject {
  KENO_KIND(Play)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace screens
