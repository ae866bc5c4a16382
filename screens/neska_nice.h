#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A won card, spoken: she says "Nice!" (the voice comes with the clip).
class NeskaNice final : public OneShotClip {
  KENO_KIND(NeskaNice)

 public:
  void onCreate() override { start(art::kNeskaNiceClip, 0.4); }
};

}  // namespace screens
