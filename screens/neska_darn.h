#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A lost card, spoken: "Darn!" with a shake of the head (the voice comes with the clip).
class NeskaDarn final : public OneShotClip {
  KENO_KIND(NeskaDarn)

 public:
  void onCreate() override { start(art::kNeskaDarnClip, 0.45); }
};

}  // namespace screens
