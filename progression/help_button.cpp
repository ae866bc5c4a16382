#include "progression/help_button.h"

#include "art/sounds.h"

namespace progression {

void HelpButton::onCreate() {
  setSprite(look_);
  // A small help button answers a fingertip; its box grows away from the
  // switch on its right, over the picture of the feature it explains.
  const int right = boxRight();
  growBox(platform::kFingertip);
  shiftBoxRightEdgeTo(right);
  setLayer(layer_);
  frame = 0;
}

void HelpButton::onStep() { frame = gs().*flag_ == 1 ? 1 : 0; }

void HelpButton::onPress() {
  playSound(art::kMenuSelect);
  int& open = gs().*flag_;
  if (open == 1) {
    open = 0;
    closePanel();
    return;
  }
  open = 1;
  openPanel();
}

}  // namespace progression
