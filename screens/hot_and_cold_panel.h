#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The 80 numbers as heat maps of the last 100 and 1000 draws, the ten hottest and coldest against
// their expected count.
class HotAndColdPanel final : public StatsPanel {
  KENO_KIND(HotAndColdPanel)

 public:
  HotAndColdPanel() : StatsPanel(kHotAndColdPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
