/*
 * A press stores the button's size in game().statsOddsSpots; each button compares that shared
 * value with its own size to choose its frame.
 */
#include "screens/odds_spots_button.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "screens/stats_pages.h"
#include "screens/stats_text.h"

namespace screens {

void OddsSpotsButton::onCreate() {
  setSprite(art::kLookButton);
  label_ = std::to_string(spots_);
  // Sets visible and frame at once, so the first draw need not wait for a step.
  onStep();
}

bool OddsSpotsButton::onShow() const { return game().statsPage == kOddsPage; }

// Off its page it neither shows nor answers.
void OddsSpotsButton::onStep() {
  visible = onShow();
  frame = game().statsOddsSpots == spots_ ? 1 : 0;
}

void OddsSpotsButton::onPress() {
  // The size already chosen returns early too, without the click sound.
  if (!onShow() || game().statsOddsSpots == spots_) return;
  playSound(art::kMenuSelect);
  game().statsOddsSpots = spots_;
}

void OddsSpotsButton::onDraw(platform::Canvas& canvas) {
  if (!visible) return;
  Object::onDraw(canvas);
  statsText(canvas, label_, art::lookButtonInk(static_cast<int>(frame)), x, y - 13,
            platform::Align::Center, art::kButtonFace);
}

}  // namespace screens
