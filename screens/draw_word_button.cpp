/*
 * Runs the button that opens and closes the keys for the player's word, and draws the word beside
 * it. The button works only on the fair page: onStep copies that into visible and picks the frame
 * from keysOpen_, which onPress flips. Drawing goes from back to front, with the plate first, then
 * the button's sprite, then its texts.
 */
#include "screens/draw_word_button.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "screens/stats_pages.h"
#include "screens/stats_text.h"

namespace screens {

namespace {
// The panel's own dark, so the keys stand on the page as its tests did.
constexpr platform::Color kPlate{22, 34, 78};
constexpr double kLabelX = 296;
}  // namespace

void DrawWordButton::onCreate() {
  setSprite(art::kLookButton);
  setLayer(-1);  // in front of the page it covers while its keys are open
  // Sets visible and the frame at once, so they are right even before the first regular step.
  onStep();
}

bool DrawWordButton::onShow() const { return game().statsPage == kFairPage; }

void DrawWordButton::onStep() {
  visible = onShow();
  frame = keysOpen_ ? 1 : 0;
}

void DrawWordButton::onPress() {
  // Asks for the page itself, as visible is only as fresh as the last step.
  if (!onShow()) return;
  playSound(art::kMenuSelect);
  keysOpen_ = !keysOpen_;
}

void DrawWordButton::drawKeysPlate(platform::Canvas& canvas) const {
  // Reaches from y 70 to 395, over the page's test lines at 84 to 352 but not its notes from 430
  // down.
  canvas.rect(kPanelLeft - 10, 70, kPanelRight + 10, 395, kPlate);
  statsText(canvas, "YOUR WORD, UP TO 12 LETTERS AND DIGITS: " + game().drawWord + "_", kStatsGold,
            kPanelLeft, 84);
  statsText(canvas, "IT IS MIXED INTO EVERY CARD'S DRAW FROM THE NEXT CARD ON", kStatsSand,
            kPanelLeft, 352, platform::Align::Left, art::kStatsNoteFace);
}

void DrawWordButton::onDraw(platform::Canvas& canvas) {
  if (!visible) return;
  if (keysOpen_) drawKeysPlate(canvas);
  Object::onDraw(canvas);
  statsText(canvas, keysOpen_ ? "OK" : "SET", art::lookButtonInk(static_cast<int>(frame)), x,
            y - 13, platform::Align::Center, art::kButtonFace);
  const std::string& word = game().drawWord;
  statsText(canvas,
            word.empty() ? "YOUR WORD: NONE YET. SET ONE, AND NOT EVEN THE GAME ALONE"
                         : "YOUR WORD: " + word + ". WITH IT NOT EVEN THE GAME ALONE",
            kStatsSand, kLabelX, y - 24, platform::Align::Left, art::kStatsNoteFace);
  statsText(canvas, "CHOOSES A DRAW: EACH CARD'S SEED IS MIXED WITH IT", kStatsSand, kLabelX, y - 2,
            platform::Align::Left, art::kStatsNoteFace);
}

}  // namespace screens
