#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// How the player is doing: cards, bonus rounds, money, and their return against the exact return of
// the cards they played, with the band chance allows.
class DoingPanel final : public StatsPanel {
  KENO_KIND(DoingPanel)

 public:
  DoingPanel() : StatsPanel(kDoingPage) {}

 private:
  void compose(platform::Canvas& canvas) const override;
};

}  // namespace screens
