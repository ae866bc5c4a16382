#pragma once
#include <span>

#include "platform/sprite.h"

// The game's pictures. Each id indexes the catalogue, which names the SVG
// files under assets/sprites/ and the size they are drawn at. The catalogue is
// kept in parts, each with its own range of ids: this file's pictures from 0,
// the avatar's from kAvatarSprites (avatar_sprites.h), the title and
// unlockables screens' from kScreenSprites (screen_sprites.h), the
// advertisements' from kAdSprites (ad_sprites.h).
namespace art {

inline constexpr platform::SpriteId kAvatarSprites = 100;
inline constexpr platform::SpriteId kScreenSprites = 200;
inline constexpr platform::SpriteId kAdSprites = 300;
inline constexpr platform::SpriteId kCatalogueSize = 400;

enum Sprite : platform::SpriteId {
  kTitleBackdrop,
  kGameBoard,
  kSpot,           // 4 frames: unmarked, marked, hit, drawn but not marked
  kSpotBonus,      // the same four states in the bonus-round look
  kMarkerDefault,  // the six marker looks of Crown
  kMarkerSun,
  kMarkerFlag,
  kMarkerLion,
  kMarkerPyramid,
  kMarkerDogHead,
  kBetOne,  // 2 frames: usable, unusable
  kBetMax,
  kQuickPick,
  kErase,
  kStartRoll,
  kSpeedPick,     // 3 frames: slow, middle, fast
  kCreditSwitch,  // OpenButtonLong: the panel behind the credit read-out
  kOpsRightBack,  // backdrop of the right-hand column
  kCoinButton,    // 3 frames: usable, chosen, locked (the label is drawn as text)
  kItsLocked,
  kPlay,           // 4 frames, a slow shimmer
  kDoorStartLeft,  // the three door pairs, each door half the screen
  kDoorStartRight,
  kDoorWinLeft,
  kDoorWinRight,
  kDoorLoseLeft,
  kDoorLoseRight,
  kBonusText,        // 6 frames
  kRandomBonusText,  // 6 frames
  kAutoRollText,     // 4 frames
  kNeskaFlying,      // 2 frames
  kAutoRollButton,   // 4 frames: off, off and inert, on, on and inert
  kAvatarBody,
  kMarkerRing,   // the frame Crown draws round the last number on the card
  kMarkerBadge,  // the disc behind the marker look in the last spot's corner
  kBallCallout,  // the newest ball, called out while a card draws
  kWinPlaque,    // the panel of a win's amount
  kWinRays,      // the burst behind a big win
  kBandSide,     // the backdrop of a band beside the stage
  kBandAcross,   // the backdrop of a band above or below it
  kSpriteCount
};

static_assert(kSpriteCount <= kAvatarSprites);

// Every picture, indexed by id; places between the parts' ranges are empty.
std::span<const platform::SpriteInfo> spriteCatalogue();

// The parts, each indexed from its first id.
std::span<const platform::SpriteInfo> baseSprites();
std::span<const platform::SpriteInfo> avatarSprites();
std::span<const platform::SpriteInfo> screenSprites();
std::span<const platform::SpriteInfo> adSprites();

}  // namespace art
