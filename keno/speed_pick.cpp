/*
 * Steps the saved draw speed through 1, 2, 3 and back to 1 on a press, ignored while ispicking is
 * 1; onStep refreshes the picture.
 */
#include "keno/speed_pick.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/blocking.h"

namespace keno {

void SpeedPick::onCreate() {
  setSprite(art::kSpeedPick);
  onStep();
}

void SpeedPick::onStep() { frame = gs().speedpick - 1; }

void SpeedPick::onPress() {
  state::GameState& s = gs();
  if (overlayUp(world()) || s.ispicking == 1) return;
  playSound(art::kMenuSelect);
  s.speedpick += 1;
  if (s.speedpick > 3) s.speedpick = 1;
  game().save.save(s, {state::SaveKey::speedpick});
}

}  // namespace keno
