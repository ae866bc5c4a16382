#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The last 20 cards: marks, hits, pay and any bonus round.
class LastCardsPanel final : public StatsPanel {
  KENO_KIND(LastCardsPanel)

 public:
  LastCardsPanel() : StatsPanel(kLastCardsPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
