#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// A lost card, without a word: a frown.
class NeskaFrowning final : public OneShotClip {
  KENO_KIND(NeskaFrowning)

 public:
  void onCreate() override { start(art::kNeskaFrowningClip, 0.3); }
};

}  // namespace screens
