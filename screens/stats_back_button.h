#pragma once
#include "state/game.h"

namespace screens {

// The statistics screen's back button, to the title screen through the wipe.
class StatsBackButton final : public state::GameObject {
  KENO_KIND(StatsBackButton)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace screens
