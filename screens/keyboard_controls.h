#pragma once
#include "platform/world.h"

namespace screens {

// A key of the desktop does what a touch on its control does, refusals and
// all, but without the click (keys never click): it presses the control of the
// screen on show, when there is one. F1 shows or hides the list of keys.
void pressForKey(platform::World& world, platform::GameKey key);

}  // namespace screens
