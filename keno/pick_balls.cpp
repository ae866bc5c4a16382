/*
 * Draws a play ball by ball: a number comes from the queue or the seed, is checked against the
 * draw list, then goes into the list and onto its spot. beginPlay comes first, as it sets the play
 * and counter that the seeded draw uses.
 */
#include "keno/pick_balls.h"

#include <optional>

#include "keno/card_draw.h"
#include "keno/card_layout.h"
#include "platform/frames.h"
#include "state/game.h"

namespace keno {

namespace {
// A queued ball first (tests), else the next the card's seed gives.
int nextBall(state::Game& game) {
  // The double remainder wraps any queued number into the card's range, so 81 becomes 1 and 0
  // becomes 80.
  if (const std::optional<int> queued = game.cardSeeds.takeQueuedBall())
    return ((*queued - 1) % kSpots + kSpots) % kSpots + 1;
  return CardDraw::nextBall(game.drawKey, game.drawPlay, game.drawCounter);
}
}  // namespace

void beginPlay(state::Game& game, int play) {
  game.drawPlay = play;
  game.drawCounter = 0;
}

void PickBalls(state::Game& game) {
  state::GameState& s = game.gs;
  const int p = nextBall(game);
  if (s.z.contains(p)) {
    s.same = 1;
    return;
  }
  s.z[s.marked] = p;
  s.last = p;
  // The mark has to be read before the spot is overwritten below.
  if (s.n[p] == state::Spot::Marked) {
    s.hit += 1;
    s.tempsound = 1;
  }
  s.n[p] = state::drawnOn(s.n[p]);
}

int drawIntervalFrames(int speedpick) {
  switch (speedpick) {
    case 1:
      return platform::frames(0.5);
    case 3:
      return platform::frames(0.15);
    default:
      return platform::frames(0.3);
  }
}

}  // namespace keno
