#include "progression/neska_flying.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "platform/frames.h"
#include "progression/payout_box.h"
#include "progression/unlock_ladder.h"

namespace progression {

void NeskaFlying::onCreate() {
  setSprite(art::kNeskaFlying);
  animationSpeed = 0.1;
  speed = 5;
  direction = 90;
  world().watchCollisions(*this, PayoutBox::kind());
}

void NeskaFlying::onCollision(platform::Object& other) {
  if (other.kindId() != PayoutBox::kind()) return;
  speed = 0;
  y += 5;  // back out of contact, so the rest happens once
  playSound(isRung(gs().level) ? art::kHappyLevelUpNewItem : art::kHappyLevelUp);
  setTimer(0, platform::frames(5.0));
}

void NeskaFlying::onTimer(int timer) {
  if (timer != 0) return;
  speed = 8;
  direction = 180;
}

void NeskaFlying::onLeaveScreen() {
  gs().levelflasher = 0;
  remove();
}

}  // namespace progression
