#pragma once
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// How the player is doing: cards, bonus rounds, money, and their return against the exact
// distribution chance gives the cards they played: its central 95%, its median and the player's
// percentile. Says it is counting until the band is counted, then draws it.
class DoingPanel final : public StatsPanel {
  KENO_KIND(DoingPanel)

 public:
  DoingPanel() : StatsPanel(kDoingPage) {}
  void onCreate() override;

 private:
  void onStep() override;
  void compose(platform::Canvas& canvas) const override;
  bool composedCounted_ = false;  // the drawing made shows the counted band
};

}  // namespace screens
