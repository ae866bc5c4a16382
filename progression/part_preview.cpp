/*
 * Shows a part's look by using the saved choice directly as the frame number, read afresh each
 * step.
 */
#include "progression/part_preview.h"

#include <variant>

namespace progression {

void PartPreview::onCreate() {
  UnlockPreview::onCreate();
  onStep();
}

void PartPreview::onStep() {
  // std::get throws if the key names a member that is not an int.
  const int look = gs().*std::get<int state::GameState::*>(state::saveKeyInfo(key_).member);
  if (look == 0) {
    animationSpeed = kBrowseSpeed;
    return;
  }
  animationSpeed = 0;
  frame = look;
}

}  // namespace progression
