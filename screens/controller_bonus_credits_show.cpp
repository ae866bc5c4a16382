#include "screens/controller_bonus_credits_show.h"

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/number_format.h"
#include "screens/number_line.h"

namespace screens {

using platform::Align;
namespace colors = platform::colors;

namespace {
// The doors meet at x 480, down the middle of their cream panel; a cream card
// over the panel keeps that seam out of the total and its captions.
constexpr double kCardLeft = 262, kCardTop = 234, kCardRight = 698, kCardBottom = 546;
constexpr platform::Color kCream{250, 241, 214};
constexpr platform::Color kRim{212, 160, 23};
constexpr platform::Color kInk{58, 38, 12};
}  // namespace

void ControllerBonusCreditsShow::onDraw(platform::Canvas& canvas) {
  if (gs().bigbonus != 1) return;
  drawCard(canvas);
  const platform::NumberText total = platform::screenNumber(static_cast<double>(gs().bonuspaid));
  // Yellow first, then black one pixel right and down over it: an engraved look.
  canvas.text(total, art::kOverlayLargeFace, colors::kYellow, 480, 300, Align::Center);
  canvas.text(total, art::kOverlayLargeFace, colors::kBlack, 481, 301, Align::Center);
  canvas.text("ADDITIONAL CREDITS", art::kOverlayCaptionFace, colors::kYellow, 480, 500,
              Align::Center);
  canvas.text("ADDITIONAL CREDITS", art::kOverlayCaptionFace, colors::kBlack, 481, 501,
              Align::Center);
}

// What the figure is: the round's winnings, and how many bets they make.
void ControllerBonusCreditsShow::drawCard(platform::Canvas& canvas) const {
  canvas.rect(kCardLeft - 2, kCardTop - 2, kCardRight + 2, kCardBottom + 2, kRim);
  canvas.rect(kCardLeft, kCardTop, kCardRight, kCardBottom, kCream);
  canvas.text("BONUS WIN", art::kOverlayCaptionFace, kInk, 480, 246, Align::Center);
  const int bet = gs().bet;
  if (bet <= 0) return;
  const double times = static_cast<double>(gs().bonuspaid) / bet;
  canvas.text(NumberLine("", times, " TIMES THE BET"), art::kTitleFace, kInk, 480, 428,
              Align::Center);
}

}  // namespace screens
