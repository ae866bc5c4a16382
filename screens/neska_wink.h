#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A won card, without a word: a wink.
class NeskaWink final : public OneShotClip {
  KENO_KIND(NeskaWink)

 public:
  void onCreate() override { start(art::kNeskaWinkClip, 0.35); }
};

}  // namespace screens
