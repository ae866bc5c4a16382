#include "screens/ball_call_out.h"

#include <cstdio>

#include "art/fonts.h"
#include "art/sprites.h"
#include "keno/card_layout.h"
#include "platform/canvas.h"
#include "screens/number_line.h"

namespace screens {

using platform::Align;
namespace colors = platform::colors;

namespace {
// In front of the spots and the markers, behind the banners.
constexpr int kCallOutLayer = -2;
constexpr platform::Color kBallInk{11, 31, 77};
// The newest ball, large, in the pay panel's lower corner, which shows nothing
// while a card draws (the last-number caption comes only once the card is
// over). The legend's ring at its left stays clear.
constexpr double kLargeBallX = 148, kLargeBallY = 366;
constexpr double kLargeBallScale = 1.25;  // a ball 75 pixels across
constexpr double kLargeNumberDy = -23;
// A bonus play's read-outs fill that corner, so there the ball stays small,
// in the band between the card's blocks, left of its middle where the prompt
// and the bonus read-out stand.
constexpr double kSmallBallX = 244, kSmallBallY = 320;
constexpr double kSmallBallScale = 0.58;
constexpr double kSmallNumberDy = -11;
constexpr double kCountX = 268, kCountY = 311;
}  // namespace

void BallCallOut::onCreate() { setLayer(kCallOutLayer); }

// The draw's own ball counter runs 1..20 while balls fall and is 0 once the
// last is out, in a card and in each bonus play alike.
int BallCallOut::ballsDrawn() const {
  const state::GameState& s = gs();
  return s.ispicking == 1 && s.marked >= 1 && s.marked <= keno::kBalls ? s.marked : 0;
}

void BallCallOut::onDraw(platform::Canvas& canvas) {
  const int drawn = ballsDrawn();
  const int newest = gs().last;
  if (drawn == 0 || newest < 1 || newest > keno::kSpots) return;
  const keno::Point spot = keno::spotCentre(newest);
  canvas.sprite(art::kMarkerRing, 0, spot.x, spot.y);
  char number[4];
  const int len = std::snprintf(number, sizeof number, "%d", newest);
  const std::string_view figures{number, static_cast<std::size_t>(len)};
  if (gs().bonusauto == 1) {
    canvas.sprite(art::kBallCallout, 0, kSmallBallX, kSmallBallY, 1.0, kSmallBallScale,
                  kSmallBallScale);
    canvas.text(figures, art::kSpotFace, kBallInk, kSmallBallX, kSmallBallY + kSmallNumberDy,
                Align::Center);
  } else {
    canvas.sprite(art::kBallCallout, 0, kLargeBallX, kLargeBallY, 1.0, kLargeBallScale,
                  kLargeBallScale);
    canvas.text(figures, art::kCallOutFace, kBallInk, kLargeBallX, kLargeBallY + kLargeNumberDy,
                Align::Center);
  }
  canvas.text(NumberLine("BALL ", drawn, " OF 20"), art::kPromptFace, colors::kWhite, kCountX,
              kCountY, Align::Left);
}

}  // namespace screens
