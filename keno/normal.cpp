#include "keno/normal.h"

#include <cstdio>

#include "art/fonts.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/card_layout.h"
#include "platform/canvas.h"

namespace keno {

void Normal::onCreate() {
  // The bonus round swaps the kind's picture; a spot made before any swap
  // takes the ordinary look.
  if (sprite() == platform::kNoSprite) setSprite(art::kSpot);
  growBox(platform::kFingertip);
  onStep();
}

void Normal::onStep() { frame = gs().n[number_]; }

// Toggles the spot once per touch: swipe remembers the spots this touch has
// already reached, and the screen's release clears it.
void Normal::onHeld() {
  state::GameState& s = gs();
  if (s.bet == 0 || s.gameover == 1 || s.ispicking == 1) return;
  if (s.swipe[number_] == 1) return;
  s.swipe[number_] = 1;
  playSound(art::kMenuSelect);
  int& spot = s.n[number_];
  if (spot == 1 || spot == 2) {
    spot = 0;
    s.numberspicked -= 1;
  } else if (s.numberspicked < kMaxMarks) {
    spot = 1;
    s.numberspicked += 1;
  }
}

void Normal::onDraw(platform::Canvas& canvas) {
  const int state = static_cast<int>(frame);
  canvas.sprite(sprite(), state, x, y);
  char label[4];
  const int len = std::snprintf(label, sizeof label, "%d", number_);
  // Dark figures on the pale and the gold tiles, light ones on the lapis and
  // on the ruby of a drawn spot the player did not mark.
  const bool darkTile = state == 1 || state == 3;
  const platform::Color ink = darkTile     ? platform::Color{255, 246, 214}
                              : state == 2 ? platform::Color{11, 31, 77}
                                           : platform::Color{58, 38, 12};
  canvas.text({label, static_cast<std::size_t>(len)}, art::kSpotFace, ink, x, y - 11,
              platform::Align::Center);
}

void createCard(platform::World& world) {
  for (int k = 1; k <= kSpots; ++k) {
    const Point p = spotCentre(k);
    world.create<Normal>(p.x, p.y, k);
  }
}

}  // namespace keno
