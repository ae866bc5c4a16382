#include "screens/ops_right_back.h"

#include "art/sprites.h"

namespace screens {

void OpsRightBack::onCreate() {
  setSprite(art::kOpsRightBack);
  setLayer(1);
  // The auto-roll button stands over the foot of the coin-value well, so with
  // it on the screen the well ends above it.
  frame = gs().unlockautoroll == 1 ? 1 : 0;
}

}  // namespace screens
