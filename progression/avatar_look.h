#pragma once
#include "platform/sprite.h"
#include "progression/unlock_preview.h"
#include "state/game_state.h"

namespace progression {

// One of the five looks of a part of the static avatar that is chosen whole
// (the face, the hair): consecutive pictures from `first`, unlocked at
// `level`, laid at `layer`, the choice held in `choice` (1 to 5, 0 none).
struct AvatarPart {
  platform::SpriteId first;
  int level;
  int layer;
  int state::GameState::*choice;
};

// Look `k` (1 to 5) of `part`. The static avatar creates only the chosen one,
// whose level is reached. Look 1 is also the part's preview on the
// unlockables screen, where it shows whichever look is chosen.
class AvatarLook : public UnlockPreview {
 public:
  // Where the lock badge sits on a look's picture.
  static constexpr double kBadgeDx = 14, kBadgeDy = 27;

  static constexpr Look lookOf(const AvatarPart& part, int k) {
    return {part.first + k - 1, part.level, kBadgeDx, kBadgeDy, part.layer};
  }

 protected:
  AvatarLook(const AvatarPart& part, int k) : UnlockPreview(lookOf(part, k)), part_(part), k_(k) {}

  platform::SpriteId shownPicture() const override {
    return k_ == 1 ? chosenOf(part_.first, gs().*part_.choice) : sprite();
  }

 private:
  const AvatarPart& part_;
  int k_;
};

}  // namespace progression
