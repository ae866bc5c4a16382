#pragma once
#include "art/sprites.h"

// Pictures of the advertisements and the session overlay.
namespace art {

enum AdSprite : platform::SpriteId {
  kAdOverlay = kAdSprites,  // the session overlay: a veil with the figures' panel
  kAdContinue,              // the overlay's continue button (its label is drawn as text)
  kAdSpinner,               // 8 frames, one turn of the wait spinner
  kAdBanner,                // 3 frames: the house banners (their lines are drawn as text)
  kAdHouse,                 // 3 frames: the full-screen house advertisements
  kAdClose,                 // 2 frames: the close button counting down, then ready
  kAdSpritesEnd,
};

static_assert(kAdSpritesEnd <= kCatalogueSize);

}  // namespace art
