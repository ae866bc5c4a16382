#include "keno/start_roll.h"

#include "art/sprites.h"
#include "keno/button_label.h"
#include "keno/quick_pick.h"

namespace keno {

void StartRoll::onCreate() { setSprite(art::kStartRoll); }

bool StartRoll::refused() const {
  const state::GameState& s = gs();
  return s.bet == 0 || s.numberspicked < 3 || s.ispicking == 1 || s.autorollisactive == 1;
}

void StartRoll::onStep() { frame = refused() ? 1 : 0; }

void StartRoll::onPress() {
  // During a quick pick numberspicked already holds the final count while the
  // marks are still being placed: a card started then would miss some.
  if (refused() || QuickPick::running(world())) return;
}

void StartRoll::onDraw(platform::Canvas& canvas) { drawLabelledButton(canvas, *this, "START"); }

}  // namespace keno
