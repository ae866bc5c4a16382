/*
 * Turns one saved feature on and off by press. A press only changes and saves the choice; onStep
 * reads it back into the frame, which onDraw turns into a word.
 */
#include "progression/feature_switch.h"

#include "art/fonts.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"

namespace progression {

void FeatureSwitch::onCreate() {
  setSprite(art::kFeatureSwitch);
  growBox(platform::kFingertip);
  onStep();
}

void FeatureSwitch::onStep() {
  if (locked()) {
    frame = 2;
  } else {
    frame = choice() == 1 ? 1 : 0;
  }
}

void FeatureSwitch::onPress() {
  if (locked()) return;
  playSound(art::kMenuSelect);
  // A reference, so the steps below change the stored choice itself before it is saved.
  int& on = choice();
  on += 1;
  if (on > 1) on = 0;
  saveChoice();
}

namespace {
// The word sits on the free half of the track, opposite the knob.
constexpr double kWordDx = 13, kWordRise = 9;
}  // namespace

void FeatureSwitch::onDraw(platform::Canvas& canvas) {
  Object::onDraw(canvas);
  const bool on = frame == 1;
  if (on) {
    canvas.text("ON", art::kPanelFace, platform::Color{5, 10, 28}, x - kWordDx, y - kWordRise,
                platform::Align::Center);
  } else {
    // Frame 2 comes here too, so a locked switch also reads OFF.
    canvas.text("OFF", art::kPanelFace, platform::Color{234, 226, 200}, x + kWordDx, y - kWordRise,
                platform::Align::Center);
  }
}

}  // namespace progression
