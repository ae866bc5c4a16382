#pragma once
#include "art/avatar_sprites.h"
#include "progression/avatar_layers.h"
#include "progression/avatar_look.h"
#include "progression/part_preview.h"
#include "progression/unlock_levels.h"
#include "state/save_file.h"

namespace progression {

// The avatar's looks, one row each. Every look is a kind of its own under the
// name scripts and tests count it by (Face1 ... Hair5, AllEyes ...), made from
// its row here rather than written out by hand.

// Faces: sand, oval, rose blush; copper, heart-shaped, bronzed; umber, round,
// gold dots; ebony, long, gold lines; ivory, square-jawed, malachite jewel.
inline constexpr AvatarPart kFaces{art::kAvatarFace1, kFacesLevel, kFaceLayer,
                                   &state::GameState::unlockfaces};
// Hairs: the striped nemes; the vulture crown; the braided wig; a lotus
// circlet on her own bob; horns and sun disc on a lapis wig.
inline constexpr AvatarPart kHairs{art::kAvatarHair1, kHairsLevel, kHairLayer,
                                   &state::GameState::unlockhairs};

#define KENO_AVATAR_LOOK(Name, part, k)                        \
  class Name final : public AvatarLook {                       \
    KENO_KIND(Name)                                            \
                                                               \
   public:                                                     \
    static constexpr Look kLook = AvatarLook::lookOf(part, k); \
    Name() : AvatarLook(part, k) {}                            \
  };

KENO_AVATAR_LOOK(Face1, kFaces, 1)
KENO_AVATAR_LOOK(Face2, kFaces, 2)
KENO_AVATAR_LOOK(Face3, kFaces, 3)
KENO_AVATAR_LOOK(Face4, kFaces, 4)
KENO_AVATAR_LOOK(Face5, kFaces, 5)
KENO_AVATAR_LOOK(Hair1, kHairs, 1)
KENO_AVATAR_LOOK(Hair2, kHairs, 2)
KENO_AVATAR_LOOK(Hair3, kHairs, 3)
KENO_AVATAR_LOOK(Hair4, kHairs, 4)
KENO_AVATAR_LOOK(Hair5, kHairs, 5)
#undef KENO_AVATAR_LOOK

// The parts whose looks are frames of one picture (frame k for look k): the
// eyes, the mouth and the pendant; on the unlockables screen each is its own
// preview.
#define KENO_AVATAR_FRAMED_PART(Name, picture, level, badgeDy, key)                            \
  class Name final : public PartPreview {                                                      \
    KENO_KIND(Name)                                                                            \
                                                                                               \
   public:                                                                                     \
    static constexpr Look kLook{picture, level, AvatarLook::kBadgeDx, badgeDy, kFeatureLayer}; \
    Name() : PartPreview(kLook, key) {}                                                        \
  };

KENO_AVATAR_FRAMED_PART(AllEyes, art::kAvatarEyes, kEyesLevel, 42, state::SaveKey::unlockeyes)
KENO_AVATAR_FRAMED_PART(AllMouths, art::kAvatarMouths, kMouthsLevel, 7,
                        state::SaveKey::unlockmouths)
KENO_AVATAR_FRAMED_PART(AllPendants, art::kAvatarPendants, kPendantsLevel, 30,
                        state::SaveKey::unlockpendants)
#undef KENO_AVATAR_FRAMED_PART

}  // namespace progression
