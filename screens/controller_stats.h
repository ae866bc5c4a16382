#pragma once
#include "keno/player_stats.h"
#include "state/game.h"

namespace screens {

// The statistics screen's controller: its start (the wipe-in, the figures from
// the card history), the back key, and the page's heading.
class ControllerStats final : public state::GameObject {
  KENO_KIND(ControllerStats)

 public:
  void onCreate() override;
  void onBackKey() override;
  void onDraw(platform::Canvas& canvas) override;
  const keno::PlayerStats& stats() const { return stats_; }

 private:
  keno::PlayerStats stats_;
};

// The statistics screen's one way out, back to the title screen through the
// wipe; refused while a wipe-out runs.
void leaveStats(platform::World& world, state::GameState& s);

}  // namespace screens
