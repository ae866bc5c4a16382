/*
 * Draws one ball per call into the game state and turns the speed setting into a frame count.
 */
#include "keno/pick_balls.h"

#include "keno/card_layout.h"
#include "platform/frames.h"
#include "state/game.h"

namespace keno {

void PickBalls(state::Game& game) {
  state::GameState& s = game.gs;
  const int p = game.random.upTo(kSpots - 1) + 1;
  if (s.z.contains(p)) {
    s.same = 1;
    return;
  }
  s.z[s.marked] = p;
  s.last = p;
  if (s.n[p] == 1) {
    // A hit turns 1 into 2, and settleCard later opens the bonus when a winning card's last ball
    // left a 2.
    s.n[p] = 2;
    s.hit += 1;
    s.tempsound = 1;
  } else {
    s.n[p] = 3;
  }
}

int drawIntervalFrames(int speedpick) {
  switch (speedpick) {
    case 1: return platform::frames(0.5);
    case 3: return platform::frames(0.15);
    default: return platform::frames(0.3);
  }
}

}  // namespace keno
