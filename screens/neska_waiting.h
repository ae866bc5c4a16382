#pragma once
#include "art/avatar_sprites.h"
#include "screens/one_shot_clip.h"

namespace screens {

// Idle too long: she looks around once, then stands idle again.
class NeskaWaiting final : public OneShotClip {
  KENO_KIND(NeskaWaiting)

 public:
  void onCreate() override { start(art::kNeskaWaitingClip, 0.33); }
};

}  // namespace screens
