#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// The animated avatar's clips that play once and hand over to the idle clip,
// one row each: the clip and its speed in picture frames per screen frame.
// Every one is a kind of its own under the name scripts and tests count it by.
// (Her idle, watching and good-luck clips behave apart: neska_nuetral.h,
// neska_looking.h, neska_talk_good_luck.h.)
#define KENO_NESKA_CLIP(Name, clip, speed)                \
  class Name final : public OneShotClip {                 \
    KENO_KIND(Name)                                       \
                                                          \
   public:                                                \
    void onCreate() override { start(art::clip, speed); } \
  };

// A won card, without a word: a wink.
KENO_NESKA_CLIP(NeskaWink, kNeskaWinkClip, 0.35)
// A won card, spoken: "Nice!" (the voice comes with the clip).
KENO_NESKA_CLIP(NeskaNice, kNeskaNiceClip, 0.4)
// A won card, spoken: "Sweet!" (the voice comes with the clip).
KENO_NESKA_CLIP(NeskaSweet, kNeskaSweetClip, 0.4)
// A lost card, without a word: a frown.
KENO_NESKA_CLIP(NeskaFrowning, kNeskaFrowningClip, 0.3)
// A lost card, spoken: "Bummer." (the voice comes with the clip).
KENO_NESKA_CLIP(NeskaBummer, kNeskaBummerClip, 0.45)
// A lost card, spoken: "Darn!" with a shake of the head (the voice comes with the clip).
KENO_NESKA_CLIP(NeskaDarn, kNeskaDarnClip, 0.45)
// Idle too long: she looks around once, then stands idle again.
KENO_NESKA_CLIP(NeskaWaiting, kNeskaWaitingClip, 0.33)
#undef KENO_NESKA_CLIP

}  // namespace screens
