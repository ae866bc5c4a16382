/*
 * Works out the button's frame from the game state each step: 0 free, 1 chosen, 2 locked. A press
 * writes the value into the shared variable and saves it; the other buttons of the group drop
 * their chosen frame on their own next step, so none needs to know the others.
 */
#include "progression/unlock_chooser.h"

#include "art/fonts.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"

namespace progression {

UnlockChooser::UnlockChooser(platform::SpriteId look, state::SaveKey key, int value, int level)
    : UnlockButton(key, level), look_(look), value_(value) {}

void UnlockChooser::onCreate() {
  setSprite(look_);
  growBox(platform::kFingertip);
  // Gives the button its right frame from the moment it is created.
  onStep();
}

void UnlockChooser::onStep() {
  if (locked()) {
    frame = 2;
  } else {
    frame = choice() == value_ ? 1 : 0;
  }
}

void UnlockChooser::onPress() {
  // Pressing the chosen button again neither sounds nor saves.
  if (locked() || choice() == value_) return;
  playSound(art::kMenuSelect);
  choice() = value_;
  saveChoice();
}

void UnlockChooser::onDraw(platform::Canvas& canvas) {
  Object::onDraw(canvas);
  const std::string_view text = label();
  if (text.empty()) return;
  const int f = static_cast<int>(frame);
  const platform::Color ink = art::lookButtonInk(f);
  // The chosen button is gold with dark figures; a shadow would only blur them.
  if (f != 1)
    canvas.text(text, art::kButtonFace, platform::Color{0, 0, 0, 170}, x + 1, y - 12,
                platform::Align::Center);
  canvas.text(text, art::kButtonFace, ink, x, y - 13, platform::Align::Center);
}

}  // namespace progression
