#pragma once
#include "keno/player_stats.h"
#include "keno/return_band.h"
#include "state/game.h"

namespace screens {

// The statistics screen's controller: its start (the wipe-in, the figures from
// the card history), the back key, and the page's heading. The band of the
// player's return is counted a slice a frame, from the start, whatever page is
// on show.
class ControllerStats final : public state::GameObject {
  KENO_KIND(ControllerStats)

 public:
  void onCreate() override;
  void onStep() override;
  void onBackKey() override;
  void onDraw(platform::Canvas& canvas) override;
  const keno::PlayerStats& stats() const { return stats_; }
  const keno::ReturnBand& band() const { return band_; }

 private:
  keno::PlayerStats stats_;
  keno::ReturnBand band_;
};

// The statistics screen's one way out, back to the title screen through the
// wipe; refused while a wipe-out runs.
void leaveStats(platform::World& world, state::GameState& s);

}  // namespace screens
