#pragma once
#include "art/sprites.h"
#include "platform/canvas.h"

// Pictures of the title, unlockables and statistics screens, the navigation buttons and the wipes.
namespace art {

enum ScreenSprite : platform::SpriteId {
  kUnlockablesBackdrop = kScreenSprites,
  kWipeOut,      // 10 frames: a curtain drawn across the screen, left to right
  kWipeIn,       // 10 frames: the same curtain leaving to the right
  kMusicSwitch,  // 2 frames: sound on, sound off
  kExitButton,
  kHomeButton,
  kUnlockablesKey,     // the game screen's way to the unlockables screen
  kUnlockablesButton,  // the title screen's one (its label is drawn as text)
  kReturnButton,       // 2 frames: back to the title screen, back to the game screen
  kLookButton,         // 3 frames: usable, chosen, locked (the number is drawn as text)
  kMarkerTile,         // 3 frames: usable, chosen, locked
  kCycleButton,        // 2 frames: usable, locked
  kFeatureSwitch,      // 3 frames: off, on, locked
  kTinyHelpButton,     // 2 frames: panel closed, panel open
  kCatalogueButton,    // 2 frames: panel closed, panel open
  kCataloguePanel,
  kSmallPanel,
  kRandomBonusIcon,
  kAutoRollingIcon,
  kAnimatedNeskaIcon,  // 4 frames: Neska talking
  kHiddenBetIcon,
  kNoAdsIcon,
  kStatsBackdrop,
  kStatsButton,  // the title screen's way to the statistics screen
  kStatsTab,     // 2 frames: a page of the statistics screen, the page on show
  kOwnedTick,    // beside a catalogue line the player has reached
  kLockedMark,   // beside one still locked
  kScreenSpritesEnd,
};

static_assert(kScreenSpritesEnd <= kAdSprites);

// The figures on a look button's frame: pale on the usable lapis, dark on the
// chosen gold, grey when locked, so each reads against its own picture.
inline platform::Color lookButtonInk(int frame) {
  return frame == 2   ? platform::Color{150, 160, 180}
         : frame == 1 ? platform::Color{11, 31, 77}
                      : platform::Color{255, 232, 160};
}

}  // namespace art
