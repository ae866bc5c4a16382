/*
 * Draws the coin value buttons, handles their presses and lays them out. The chosen value lives in
 * the shared game state and not in a button: a press writes it there, and each button works out
 * its own look from it at its next step.
 */
#include "keno/denomination_button.h"

#include <cstdio>

#include "art/fonts.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "platform/canvas.h"

namespace keno {

// 25 gives the cent form and 2500 gives "$25"; a failed format leaves an empty text.
platform::NumberText coinValueText(int cents) {
  platform::NumberText t;
  const int len = cents < 100 ? std::snprintf(t.buf.data(), t.buf.size(), "%d\u00a2", cents)
                              : std::snprintf(t.buf.data(), t.buf.size(), "$%d", cents / 100);
  t.len = len > 0 ? len : 0;
  return t;
}

void DenominationButton::onCreate() {
  setSprite(art::kCoinButton);
  // Sets the frame at once, so the button does not wait a step for its right look.
  onStep();
}

void DenominationButton::onStep() {
  // Locked comes first, so a locked value shows as locked even when it is the current one.
  if (locked()) {
    frame = 2;
  } else {
    frame = gs().denom == cents() ? 1 : 0;
  }
}

void DenominationButton::onPress() {
  state::GameState& s = gs();
  // Pressing the current value makes no sound and writes nothing to the file.
  if (locked() || s.denom == cents()) return;
  playSound(art::kMenuSelect);
  s.denom = cents();
  game().save.save(s, {state::SaveKey::denom});
}

void DenominationButton::onDraw(platform::Canvas& canvas) {
  const int f = static_cast<int>(frame);
  canvas.sprite(sprite(), f, x, y);
  // Dark on the pale gold, cream on the chosen lapis; a locked value is dimmed.
  const platform::Color ink = f == 2   ? platform::Color{150, 160, 180}
                              : f == 1 ? platform::Color{255, 246, 214}
                                       : platform::Color{48, 28, 4};
  canvas.text(coinValueText(cents()), art::kCoinButtonFace, ink, x, y - 15,
              platform::Align::Center);
}

void De10000::onCreate() {
  DenominationButton::onCreate();
  if (gs().level < 750) remove();
}

// The level is checked again at each step, and the return keeps the common step from running on a
// button just removed.
void De10000::onStep() {
  if (gs().level < 750) {
    remove();
    return;
  }
  DenominationButton::onStep();
}

namespace {
// Two columns right of the rotated caption: the everyday values on the left, the
// values earned by level on the right.
template <class T>
void place(platform::World& world, int column, int row) {
  // The right column sits half a row lower: column 1, row 4 lands at x 300, y 150 + 288 + 36 =
  // 474.
  world.create<T>(200.0 + 100.0 * column, 150.0 + 72.0 * row + (column == 1 ? 36.0 : 0.0));
}
}  // namespace

void createDenominationButtons(platform::World& world) {
  place<De1>(world, 0, 0);
  place<De5>(world, 0, 1);
  place<De10>(world, 0, 2);
  place<De25>(world, 0, 3);
  place<De50>(world, 0, 4);
  place<De100>(world, 0, 5);
  place<De500>(world, 1, 0);
  place<De1000>(world, 1, 1);
  place<De2500>(world, 1, 2);
  place<De5000>(world, 1, 3);
  place<De10000>(world, 1, 4);
}

}  // namespace keno
