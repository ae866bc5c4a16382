#include "screens/transitions_out.h"

#include "art/screen_sprites.h"
#include "screens/controller.h"
#include "screens/controller_stats.h"
#include "screens/controller_unlockables.h"
#include "screens/screens.h"
#include "screens/wipe_curtain.h"

namespace screens {

void TransitionsOut::onCreate() {
  setSprite(art::kWipeOut);
  setLayer(-10);
  animationSpeed = 0.5;
}

// The screen it covers is told by the controller that stands on it.
void TransitionsOut::onAnimationEnd() {
  // Hold the closed curtain for the last frame instead of wrapping back to open.
  frame = frameCount() - 1;
  animationSpeed = 0;
  platform::World& w = world();
  if (Controller* title = w.first<Controller>()) {
    w.goTo(leadsTo_ ? *leadsTo_ : kUnlockablesRoom);
    letTitleMusicGo(game());  // a tune that sounds plays on there
    title->remove();
    return;
  }
  if (ControllerStats* stats = w.first<ControllerStats>()) {
    w.goTo(kGameStart);
    stats->remove();
    return;
  }
  if (auto* unlockables = w.first<screens::ControllerUnlockables>()) {
    w.goTo(kGameStart);
    state::GameState& s = gs();
    s.showinginfo = 0;
    s.showinginfo2 = 0;
    s.showinginfo3 = 0;
    unlockables->remove();
  }
}

void TransitionsOut::onDraw(platform::Canvas& canvas) {
  drawCurtain(canvas, *this, kCurtainClosing);
}

}  // namespace screens
