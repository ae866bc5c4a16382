#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The play money after each of the last 500 cards as a line, top-ups marked.
class CreditChart final : public StatsPanel {
  KENO_KIND(CreditChart)

 public:
  CreditChart() : StatsPanel(kCreditPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
