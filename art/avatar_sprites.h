#pragma once
#include "art/sprites.h"

// Pictures of the avatar's looks and animated clips.
namespace art {

enum AvatarSprite : platform::SpriteId {
  // The static avatar's looks, each 180 x 200 and laid exactly over the body.
  kAvatarFace1 = kAvatarSprites,  // the five faces: skin, shape and paint
  kAvatarFace2,
  kAvatarFace3,
  kAvatarFace4,
  kAvatarFace5,
  kAvatarEyes,      // 6 frames: none, then the five eye looks
  kAvatarMouths,    // 6 frames: none, then the five mouths
  kAvatarPendants,  // 6 frames: none, then the five pendants
  kAvatarHair1,     // nemes
  kAvatarHair2,     // vulture crown
  kAvatarHair3,     // braided wig
  kAvatarHair4,     // lotus circlet
  kAvatarHair5,     // horns and sun disc
  // The animated avatar's clips, each 8 frames of one bust 116 x 173.
  kNeskaNuetralClip,
  kNeskaWaitingClip,
  kNeskaTalkGoodLuckClip,
  kNeskaLookingClip,
  kNeskaSweetClip,
  kNeskaNiceClip,
  kNeskaWinkClip,
  kNeskaBummerClip,
  kNeskaDarnClip,
  kNeskaFrowningClip,
  kAvatarSpritesEnd,
};

static_assert(kAvatarSpritesEnd <= kScreenSprites);

}  // namespace art
