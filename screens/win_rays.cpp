#include "screens/win_rays.h"

#include "art/sprites.h"
#include "platform/canvas.h"
#include "screens/win_presentation.h"

namespace screens {

namespace {
// With the backdrop of the right-hand column: behind every spot and read-out.
constexpr int kBehindTheSpotsLayer = 1;
constexpr double kRaysX = 541, kRaysY = 320;
// The band between the card's blocks, where the prompt and the call-out stand.
constexpr double kBandLeft = 218, kBandTop = 304, kBandRight = 866, kBandBottom = 336;
constexpr platform::Color kBandGround{5, 10, 28, 235};
}  // namespace

void WinRays::onCreate() { setLayer(kBehindTheSpotsLayer); }

void WinRays::onDraw(platform::Canvas& canvas) {
  const WinPresentation* win = world().first<WinPresentation>();
  if (!win || !win->celebrating()) return;
  canvas.sprite(art::kWinRays, 0, kRaysX, kRaysY);
  canvas.rect(kBandLeft, kBandTop, kBandRight, kBandBottom, kBandGround);
}

}  // namespace screens
