#include "progression/neska_flying.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/payout_box.h"
#include "progression/unlock_ladder.h"

namespace progression {

namespace {
// From where the banner rests (x 160, just under the pay panel) to the space
// under the pay rows.
constexpr double kPictureDx = -142, kPictureDy = -107;
}  // namespace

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

void NeskaFlying::onDraw(platform::Canvas& canvas) {
  canvas.sprite(sprite(), static_cast<int>(frame), x + kPictureDx, y + kPictureDy, alpha);
}

}  // namespace progression
