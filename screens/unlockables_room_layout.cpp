#include "screens/layouts.h"

namespace screens {

void layOutUnlockablesRoom(platform::World&) {}

}  // namespace screens
