/*
 * Empties the card of its marks on a press; one test greys the button each step and is asked again
 * when it is pressed.
 */
#include "keno/erase.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/button_label.h"
#include "keno/crown.h"
#include "keno/quick_pick.h"

namespace keno {

void Erase::onCreate() { setSprite(art::kErase); }

bool Erase::unavailable() const {
  const state::GameState& s = gs();
  return s.bet == 0 || s.numberspicked == 0 || s.ispicking == 1 || s.gameover == 1;
}

void Erase::onStep() { frame = unavailable() ? 1 : 0; }

void Erase::onPress() {
  // Erasing under a running quick pick would let it mark spots afterwards.
  if (unavailable() || QuickPick::running(world())) return;
  state::GameState& s = gs();
  playSound(art::kMenuSelect);
  world().removeAll<Crown>();
  s.numberspicked = 0;
  // Count and spots are reset together, because Normal moves numberspicked by one per toggle and
  // would otherwise go on from a wrong total.
  s.n.fill(state::Spot::Plain);
}

void Erase::onDraw(platform::Canvas& canvas) { drawLabelledButton(canvas, *this, "ERASE", 16); }

}  // namespace keno
