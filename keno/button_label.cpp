/*
 * Draws a button in three layers whose order matters: the picture, a translucent black copy of the
 * label one pixel right and down as its shadow, then the label itself.
 */
#include "keno/button_label.h"

#include "art/fonts.h"

namespace keno {

void drawLabelledButton(platform::Canvas& canvas, const platform::Object& button,
                        std::string_view label, double labelOffsetX) {
  // Drops any fraction, so a frame of 0.9 still gets the usable look.
  const int frame = static_cast<int>(button.frame);
  canvas.sprite(button.sprite(), frame, button.x, button.y, button.alpha);
  const platform::Color ink =
      frame == 0 ? platform::Color{255, 240, 190} : platform::Color{214, 205, 182};
  canvas.text(label, art::kButtonFace, platform::Color{0, 0, 0, 160}, button.x + labelOffsetX + 1,
              button.y - 13 + 1, platform::Align::Center);
  canvas.text(label, art::kButtonFace, ink, button.x + labelOffsetX, button.y - 13,
              platform::Align::Center);
}

}  // namespace keno
