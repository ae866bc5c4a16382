#pragma once
#include "state/game.h"

namespace ads {

// The wait spinner on the overlay from the continue press until the overlay
// closes; while one is up the overlay leaves out its figures.
class AdSpinner final : public state::GameObject {
  KENO_KIND(AdSpinner)

 public:
  void onCreate() override;
};

}  // namespace ads
