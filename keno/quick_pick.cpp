/*
 * Fills the card with random marks, one timer tick at a time. A press clears the card and starts
 * timer 0; each tick draws one candidate and sets the timer again until shuffleup, the place being
 * filled, passes numberspicked. A repeat steps shuffleup back, so the next tick tries the same
 * place.
 */
#include "keno/quick_pick.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/button_label.h"
#include "keno/card_layout.h"
#include "keno/crown.h"

namespace keno {

void QuickPick::onCreate() { setSprite(art::kQuickPick); }

bool QuickPick::unavailable() const {
  const state::GameState& s = gs();
  return s.bet == 0 || s.ispicking == 1 || s.gameover == 1;
}

bool QuickPick::running(const platform::World& world) {
  const QuickPick* qp = world.first<QuickPick>();
  // Between the press and the first tick shuffleup is still 0, so the timer has to be tested too.
  return qp && (qp->timerRunning(0) || qp->game().gs.shuffleup != 0);
}

void QuickPick::onStep() { frame = unavailable() ? 1 : 0; }

void QuickPick::onPress() {
  // A second press while the picks are still being placed would leave a card
  // with fewer marks than numberspicked says: refuse it.
  if (unavailable() || running(world())) return;
  state::GameState& s = gs();
  playSound(art::kMenuSelect);
  world().removeAll<Crown>();
  s.n.fill(state::Spot::Plain);
  if (s.numberspicked < 3) s.numberspicked = kMaxMarks;
  // Zero is no spot number, so places not yet filled cannot match a candidate.
  picks_.fill(0);
  setTimer(0, 1);
}

void QuickPick::onTimer(int timer) {
  if (timer != 0) return;
  state::GameState& s = gs();
  s.shuffleup += 1;
  // With numberspicked at 4, places 1 to 4 are filled and the next tick, reaching 5, ends the run
  // by leaving the timer unset.
  if (s.shuffleup == s.numberspicked + 1) {
    s.shuffleup = 0;
    return;
  }
  const int candidate = game().random.upTo(kSpots - 1) + 1;
  bool repeated = false;
  for (int place = 1; place <= kMaxMarks; ++place) repeated |= picks_[place] == candidate;
  if (repeated) {
    s.same = 1;
  } else {
    picks_[s.shuffleup] = candidate;
    s.n[candidate] = state::Spot::Marked;
  }
  if (s.same == 1) {
    s.same = 0;
    s.shuffleup -= 1;  // draw the same place again
  }
  setTimer(0, 1);
}

void QuickPick::onDraw(platform::Canvas& canvas) {
  drawLabelledButton(canvas, *this, "QUICK PICK", 16);
}

}  // namespace keno
