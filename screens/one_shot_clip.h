#pragma once
#include "platform/sprite.h"
#include "state/game.h"

namespace screens {

// A clip of the animated avatar that plays once and then hands over to the
// idle clip: the reactions to a card and the look around after a long wait.
class OneShotClip : public state::GameObject {
 public:
  void onAnimationEnd() override;

 protected:
  void start(platform::SpriteId clip, double speed);
};

}  // namespace screens
