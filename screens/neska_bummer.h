#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A lost card, spoken: she says "Bummer." (the voice comes with the clip).
class NeskaBummer final : public OneShotClip {
  KENO_KIND(NeskaBummer)

 public:
  void onCreate() override { start(art::kNeskaBummerClip, 0.45); }
};

}  // namespace screens
