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
// In the band between the card's blocks, left of its middle where the prompt
// and the bonus read-out stand.
constexpr double kBallX = 244, kBallY = 320;
constexpr double kBallScale = 0.58;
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
  canvas.sprite(art::kBallCallout, 0, kBallX, kBallY, 1.0, kBallScale, kBallScale);
  char number[4];
  const int len = std::snprintf(number, sizeof number, "%d", newest);
  canvas.text({number, static_cast<std::size_t>(len)}, art::kSpotFace, platform::Color{11, 31, 77},
              kBallX, kBallY - 11, Align::Center);
  canvas.text(NumberLine("BALL ", drawn, " OF 20"), art::kPromptFace, colors::kWhite, kCountX,
              kCountY, Align::Left);
}

}  // namespace screens
