#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The exact odds, pays and returns of one card size, with the player's own catches beside the
// expected.
class OddsPanel final : public StatsPanel {
  KENO_KIND(OddsPanel)

 public:
  OddsPanel() : StatsPanel(kOddsPage) {}
  void onCreate() override;

 private:
  void onStep() override;
  void compose(platform::Canvas& canvas) const override;
  int composedFor_ = 0;  // the card size of the drawing made
};

}  // namespace screens
