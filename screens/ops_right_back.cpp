#include "screens/ops_right_back.h"

#include "art/sprites.h"

namespace screens {

void OpsRightBack::onCreate() {
  setSprite(art::kOpsRightBack);
  setLayer(1);
}

}  // namespace screens
