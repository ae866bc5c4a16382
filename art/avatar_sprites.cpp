#include "art/avatar_sprites.h"

#include <array>

namespace art {

namespace {
constexpr int kLookWidth = 180, kLookHeight = 200;  // the body's size
constexpr int kClipWidth = 116, kClipHeight = 173;
constexpr int kClipFrames = 8;
// The clips stand at the avatar's place under the MARKED/HIT box; their pictures
// hang this far below it, so the head sits where the still avatar's does and
// clears the box.
constexpr int kClipDrop = -65;

// name, file stem, frames, width, height, origin x, origin y; in the order of
// the ids in avatar_sprites.h, the first at kAvatarSprites.
const std::array<platform::SpriteInfo, kAvatarSpritesEnd - kAvatarSprites> kPart{{
    {"AvatarFace1", "avatar_face1", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarFace2", "avatar_face2", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarFace3", "avatar_face3", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarFace4", "avatar_face4", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarFace5", "avatar_face5", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarEyes", "avatar_eyes", 6, kLookWidth, kLookHeight, 0, 0},
    {"AvatarMouths", "avatar_mouths", 6, kLookWidth, kLookHeight, 0, 0},
    {"AvatarPendants", "avatar_pendants", 6, kLookWidth, kLookHeight, 0, 0},
    {"AvatarHair1", "avatar_hair1", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarHair2", "avatar_hair2", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarHair3", "avatar_hair3", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarHair4", "avatar_hair4", 1, kLookWidth, kLookHeight, 0, 0},
    {"AvatarHair5", "avatar_hair5", 1, kLookWidth, kLookHeight, 0, 0},
    {"NeskaNuetralClip", "neska_nuetral", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaWaitingClip", "neska_waiting", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaTalkGoodLuckClip", "neska_talk_good_luck", kClipFrames, kClipWidth, kClipHeight, 0,
     kClipDrop},
    {"NeskaLookingClip", "neska_looking", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaSweetClip", "neska_sweet", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaNiceClip", "neska_nice", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaWinkClip", "neska_wink", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaBummerClip", "neska_bummer", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaDarnClip", "neska_darn", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
    {"NeskaFrowningClip", "neska_frowning", kClipFrames, kClipWidth, kClipHeight, 0, kClipDrop},
}};
}  // namespace

std::span<const platform::SpriteInfo> avatarSprites() { return kPart; }

}  // namespace art
