#pragma once
#include "keno/player_stats.h"
#include "state/game.h"

namespace screens {

// What the statistics screen's panels share: the page each belongs to, and the
// figures, worked out once when the screen starts.
class StatsPanel : public state::GameObject {
 protected:
  explicit StatsPanel(int page) : page_(page) {}
  bool onShow() const { return game().statsPage == page_; }
  const keno::PlayerStats& stats() const;

 private:
  int page_;
};

}  // namespace screens
