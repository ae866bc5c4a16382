#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The chi-square tests of the recorded draws and of the player's catches, with a plain reading of
// each.
class FairnessPanel final : public StatsPanel {
  KENO_KIND(FairnessPanel)

 public:
  FairnessPanel() : StatsPanel(kFairPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
