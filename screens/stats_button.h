#pragma once
#include "state/game.h"

namespace screens {

// The title screen's way to the statistics screen, through the wipe.
class StatsButton final : public state::GameObject {
  KENO_KIND(StatsButton)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace screens
