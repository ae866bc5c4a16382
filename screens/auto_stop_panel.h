#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The rules that stop automatic rolling by themselves, with their choices below.
class AutoStopPanel final : public StatsPanel {
  KENO_KIND(AutoStopPanel)

 public:
  AutoStopPanel() : StatsPanel(kAutoStopPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
