/*
 * Shows the bonus total and its caption in the middle of the screen, each drawn twice to look
 * engraved. The total is read from bonuspaid at every draw, so it follows a change at once.
 */
#include "screens/controller_bonus_credits_show.h"

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/number_format.h"

namespace screens {

void ControllerBonusCreditsShow::onDraw(platform::Canvas& canvas) {
  // The object may stay in the world at other times: it shows nothing until bigbonus is 1.
  if (gs().bigbonus != 1) return;
  using platform::Align;
  namespace colors = platform::colors;
  const platform::NumberText total = platform::screenNumber(static_cast<double>(gs().bonuspaid));
  // Yellow first, then black one pixel right and down over it: an engraved look.
  canvas.text(total, art::kOverlayLargeFace, colors::kYellow, 480, 300, Align::Center);
  canvas.text(total, art::kOverlayLargeFace, colors::kBlack, 481, 301, Align::Center);
  canvas.text("ADDITIONAL CREDITS", art::kOverlayCaptionFace, colors::kYellow, 480, 500,
              Align::Center);
  canvas.text("ADDITIONAL CREDITS", art::kOverlayCaptionFace, colors::kBlack, 481, 501,
              Align::Center);
}

}  // namespace screens
