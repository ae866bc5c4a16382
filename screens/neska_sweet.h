#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A won card, spoken: she says "Sweet!" (the voice comes with the clip).
class NeskaSweet final : public OneShotClip {
  KENO_KIND(NeskaSweet)

 public:
  void onCreate() override { start(art::kNeskaSweetClip, 0.4); }
};

}  // namespace screens
