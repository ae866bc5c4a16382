#pragma once
#include "platform/world.h"

namespace ads {

// The session overlay the interstitial comes behind: AdTransparent with its
// continue button, put up when the card's interstitial is due; taken down,
// with the spinner if the continue press left one, when it is over.
void showSessionOverlay(platform::World& world);
void clearSessionOverlay(platform::World& world);

}  // namespace ads
