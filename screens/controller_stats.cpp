#include "screens/controller_stats.h"

#include "platform/canvas.h"
#include "screens/stats_pages.h"
#include "screens/stats_text.h"
#include "screens/transitions_in.h"
#include "screens/transitions_out.h"

namespace screens {

namespace {
constexpr double kHeadingY = 22;
constexpr double kNoteY = 600;
// About 1.5 ms of counting a frame on a desktop machine.
constexpr long long kBandProductsPerFrame = 3'000'000;

// The odds open on the card size played most; ten spots before any card.
int mostPlayedSpots(const keno::PlayerStats& st) {
  // Only a strictly higher count replaces the best so far. With 12 cards each on 4 and 7 spots and
  // 3 on ten, the answer is 4; a tie with ten stays at ten.
  int best = 10;
  for (int spots = 3; spots <= 10; ++spots)
    if (st.playsBySpots[static_cast<std::size_t>(spots)] >
        st.playsBySpots[static_cast<std::size_t>(best)])
      best = spots;
  return best;
}
}  // namespace

void leaveStats(platform::World& world, state::GameState& s) {
  if (world.exists<TransitionsOut>()) return;
  // The title screen then opens with its wipe-in and leaves its music alone.
  s.comingfromhome = 2;
  world.create<TransitionsOut>(0, 0);
}

void ControllerStats::onCreate() {
  setLayer(-6);
  if (game().statsPage < kDoingPage || game().statsPage > kLastStatsPage)
    game().statsPage = kDoingPage;
  stats_ = keno::summarise(game().history.records());
  band_ = keno::ReturnBand(stats_.played, stats_.paidCents);
  if (game().statsOddsSpots == 0) game().statsOddsSpots = mostPlayedSpots(stats_);
  world().create<TransitionsIn>(0, 0);
}

void ControllerStats::onStep() { band_.advance(kBandProductsPerFrame); }

void ControllerStats::onBackKey() { leaveStats(world(), gs()); }

void ControllerStats::onDraw(platform::Canvas& canvas) {
  statsText(canvas, statsPageNames(game().statsPage).heading, kStatsGold, kPanelCentre, kHeadingY,
            platform::Align::Center, art::kTitleFace);
  if (!game().history.setAside().empty())
    statsText(canvas,
              game().history.begunAnew()
                  ? "YOUR OLD CARD HISTORY WAS DAMAGED: IT WAS SET ASIDE AND A NEW ONE BEGAN"
                  : "DAMAGED CARDS OF YOUR HISTORY WERE SET ASIDE; THE REST IS KEPT",
              kStatsRed, kPanelCentre, kNoteY, platform::Align::Center, art::kStatsNoteFace);
}

}  // namespace screens
