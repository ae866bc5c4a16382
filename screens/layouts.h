#pragma once
#include "platform/world.h"

// Which objects stand where on each screen, created in order.
namespace screens {

void layOutGameStart(platform::World& world);
void layOutClassicRoom(platform::World& world);
void layOutUnlockablesRoom(platform::World& world);
void layOutStatsRoom(platform::World& world);

}  // namespace screens
