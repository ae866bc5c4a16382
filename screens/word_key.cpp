/*
 * Handles one key of an on-screen keyboard: it is shown and answers presses only while
 * DrawWordButton has its keys open, and each accepted press changes game().drawWord and records
 * the result in the save.
 */
#include "screens/word_key.h"

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "screens/draw_word_button.h"
#include "screens/stats_text.h"

namespace screens {

char WordKey::letter() const {
  // Number 28, for example, gives '0' + 1, the digit 1.
  return number_ <= 26 ? static_cast<char>('A' + number_ - 1)
                       : static_cast<char>('0' + number_ - 27);
}

void WordKey::onCreate() {
  setSprite(art::kLookButton);
  setLayer(-2);  // in front of the plate the word button lays over the page
  label_ = number_ == kBackKey ? "DEL" : std::string(1, letter());
  onStep();
}

bool WordKey::open() const {
  const DrawWordButton* button = world().first<DrawWordButton>();
  return button && button->keysOpen();
}

void WordKey::onStep() { visible = open(); }

void WordKey::onPress() {
  // Asked again here, since visible is only as fresh as the last step.
  if (!open()) return;
  std::string& word = game().drawWord;
  if (number_ == kBackKey) {
    if (word.empty()) return;
    word.pop_back();
  } else {
    // A full word returns before the sound and the save, so the press changes nothing.
    if (word.size() >= state::kMostWordLetters) return;
    word += letter();
  }
  playSound(art::kMenuSelect);
  game().save.recordDrawWord(word);
}

void WordKey::onDraw(platform::Canvas& canvas) {
  if (!visible) return;
  Object::onDraw(canvas);
  statsText(canvas, label_, art::lookButtonInk(0), x, y - 13, platform::Align::Center,
            art::kButtonFace);
}

}  // namespace screens
