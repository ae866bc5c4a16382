#pragma once
#include "state/game.h"

namespace screens {

// On the "IS IT FAIR?" page: the player's own word, mixed into every card's
// draw, and the button that opens the letter keys (WordKey) to change it.
// While they are open it covers the page's tests with a plate of its own.
class DrawWordButton final : public state::GameObject {
  KENO_KIND(DrawWordButton)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

  bool keysOpen() const { return keysOpen_ && onShow(); }
  void closeKeys() { keysOpen_ = false; }

 private:
  bool onShow() const;
  void drawKeysPlate(platform::Canvas& canvas) const;
  bool keysOpen_ = false;
};

}  // namespace screens
